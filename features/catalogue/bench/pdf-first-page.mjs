// Drives the PDF benchmark page in headless Chromium and prints how long the first page took.
// Usage: node pdf-first-page.mjs <built harness directory>

import { createReadStream, existsSync } from 'node:fs';
import { createServer } from 'node:http';
import path from 'node:path';
import { chromium } from 'playwright-core';
import chromiumLaunch from '../../../e2e/chromium-launch.json' with { type: 'json' };

const root = path.resolve(process.argv[2] ?? '');
const types = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.css': 'text/css',
  '.json': 'application/json',
};

const server = createServer((request, response) => {
  const file = path.join(root, decodeURIComponent(new URL(request.url ?? '/', 'http://x').pathname));
  if (!file.startsWith(root) || !existsSync(file)) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' });
  createReadStream(file).pipe(response);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const { port } = server.address();

const browser = await chromium.launch(chromiumLaunch);
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 860 } });
  // Nothing may leave the machine: only the local page server answers.
  await page.route(/^(?!http:\/\/127\.0\.0\.1)/, (route) => route.abort());
  await page.goto(`http://127.0.0.1:${port}/pdf-harness.html`);
  await page.waitForFunction(() => window.pdfBench !== undefined, null, { timeout: 60_000 });
  const result = await page.evaluate(() => window.pdfBench);
  if ('error' in result) throw new Error(result.error);
  // The first page must really be drawn: count the canvas pixels that are not white.
  const inked = await page.evaluate(() => {
    const canvas = document.querySelector('.pdf-page[data-rendered="true"] canvas');
    const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    let count = 0;
    for (let i = 0; i < data.length; i += 4)
      if (data[i] < 200 || data[i + 1] < 200 || data[i + 2] < 200) count++;
    return count;
  });
  if (inked === 0) throw new Error('the first page canvas is blank');
  const [cold, ...warm] = result.openings;
  const fmt = (value) => `${value.toFixed(1)} ms`;
  const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
  console.log(
    `PDF first page (demo e-book, ${cold.pages} pages): first opening ${fmt(cold.firstPageMs)} (assembly ${fmt(cold.assembleMs)}), later openings median ${fmt(median(warm.map((o) => o.firstPageMs)))}`,
  );
} finally {
  await browser.close();
  server.close();
}
