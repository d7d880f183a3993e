#!/usr/bin/env node
// Writes the demo content file (data/demo/demo-content.json) and the damaged e-book file for
// tests (data/test/broken-pdf.json). Needs rsvg-convert and ImageMagick's convert.
//
//   node data/generate-demo.mjs          write both files
//   node data/generate-demo.mjs --check  fail when the committed files differ from a fresh run

import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { assessments, questionBanks } from './content/assessments.mjs';
import { brokenBooks } from './content/broken-pdf.mjs';
import { announcements, contacts, helpEntries, plannedFeatures } from './content/komunitas.mjs';
import { vacancies } from './content/lowongan.mjs';
import { materials } from './content/materi.mjs';
import { books } from './content/perpustakaan.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const DEMO_FILE = join(here, 'demo', 'demo-content.json');
const BROKEN_FILE = join(here, 'test', 'broken-pdf.json');

/** Firestore refuses documents over 1 MiB; the server does the same. */
const DOCUMENT_LIMIT = 1024 * 1024;

function contentFile(documents, banks) {
  const paths = new Set();
  for (const { path, fields } of documents) {
    if (paths.has(path)) throw new Error(`document written twice: ${path}`);
    paths.add(path);
    const size = Buffer.byteLength(JSON.stringify(fields));
    if (size >= DOCUMENT_LIMIT) throw new Error(`document too large (${size} bytes): ${path}`);
  }
  return JSON.stringify({ documents, questionBanks: banks }, null, 2) + '\n';
}

function demoContent() {
  const documents = [
    ...vacancies(),
    ...materials(),
    ...books(),
    ...assessments(),
    ...helpEntries(),
    ...contacts(),
    ...announcements(),
    ...plannedFeatures(),
  ];
  return { text: contentFile(documents, questionBanks()), documents };
}

function brokenContent() {
  const documents = brokenBooks().flatMap(({ book, chunkDocs }) => [book, ...chunkDocs]);
  return { text: contentFile(documents, {}), documents };
}

function summary(documents) {
  const counts = {};
  for (const { path } of documents) {
    const segments = path.split('/');
    const collection = segments.filter((_, i) => i % 2 === 0).join('/*/');
    counts[collection] = (counts[collection] ?? 0) + 1;
  }
  return Object.entries(counts)
    .map(([collection, count]) => `  ${collection}: ${count}`)
    .join('\n');
}

const outputs = [
  [DEMO_FILE, demoContent()],
  [BROKEN_FILE, brokenContent()],
];

if (process.argv.includes('--check')) {
  let stale = false;
  for (const [file, { text }] of outputs) {
    let committed = '';
    try {
      committed = readFileSync(file, 'utf8');
    } catch {
      // a missing file counts as stale
    }
    if (committed !== text) {
      console.error(`${relative(process.cwd(), file)} is out of date; run node data/generate-demo.mjs`);
      stale = true;
    }
  }
  process.exit(stale ? 1 : 0);
}

for (const [file, { text, documents }] of outputs) {
  mkdirSync(dirname(file), { recursive: true });
  writeFileSync(file, text);
  console.log(
    `${relative(process.cwd(), file)}: ${documents.length} documents, ${(text.length / 1024).toFixed(0)} KiB`,
  );
  console.log(summary(documents));
}
