// Browser page for the PDF benchmark: reassembles a stored e-book from its chunk documents (served
// next to this page as book.json) and shows it in the reader, timing each opening up to the moment
// the first page is drawn. The result is left on `window.pdfBench` for the driver.

import { flushSync } from 'react-dom';
import { createRoot, type Root } from 'react-dom/client';
import '../../../assets/catalogue.css';
import type { CloudDocument } from '../../../app/cloud/types';
import { assemblePdf } from '../pdfAssembly';
import { PdfReader } from '../PdfReader';

interface StoredBook {
  pdfSize: number;
  pdfChunkCount: number;
  chunks: { seq: number; data: string }[];
}

interface Opening {
  assembleMs: number;
  firstPageMs: number;
  pages: number;
}

declare global {
  interface Window {
    pdfBench?: { openings: Opening[] } | { error: string };
  }
}

function firstPageDrawn(container: HTMLElement): Promise<void> {
  return new Promise((resolve) => {
    const check = () => {
      if (container.querySelector('.pdf-page[data-rendered="true"]')) {
        observer.disconnect();
        resolve();
      }
    };
    const observer = new MutationObserver(check);
    observer.observe(container, { subtree: true, attributes: true, childList: true });
    check();
  });
}

async function open(root: Root, container: HTMLElement, book: StoredBook): Promise<Opening> {
  const chunks: CloudDocument[] = book.chunks.map((chunk) => ({
    id: String(chunk.seq),
    path: `perpustakaan/bench/pdfFiles/v1/chunks/${chunk.seq}`,
    fields: chunk,
  }));
  const start = performance.now();
  const data = await assemblePdf(
    { getQuery: () => Promise.resolve(chunks) },
    { bookId: 'bench', pdfVersion: 'v1', pdfSize: book.pdfSize, pdfChunkCount: book.pdfChunkCount },
  );
  const assembled = performance.now();
  root.render(<PdfReader data={data} title="Baca PDF Benchmark" />);
  await firstPageDrawn(container);
  const drawn = performance.now();
  const pages = container.querySelectorAll('.pdf-page').length;
  return { assembleMs: assembled - start, firstPageMs: drawn - start, pages };
}

async function main() {
  const container = document.getElementById('root')!;
  const book = (await (await fetch('./book.json')).json()) as StoredBook;
  const root = createRoot(container);
  const openings: Opening[] = [];
  for (let i = 0; i < 4; i++) {
    // Each opening starts from a closed reader; the last one stays open for the driver to inspect.
    flushSync(() => root.render(null));
    openings.push(await open(root, container, book));
  }
  window.pdfBench = { openings };
}

main().catch((failure: unknown) => {
  window.pdfBench = { error: String(failure) };
});
