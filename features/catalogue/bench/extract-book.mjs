// Writes the stored PDF of one e-book of a content file as book.json for the PDF benchmark page.
// Usage: node extract-book.mjs <content file> <book document path> <output file>

import { readFileSync, writeFileSync } from 'node:fs';

const [contentFile, bookPath, outputFile] = process.argv.slice(2);
const { documents } = JSON.parse(readFileSync(contentFile, 'utf8'));
const book = documents.find((document) => document.path === bookPath);
if (!book) throw new Error(`${bookPath} is not in ${contentFile}`);
const valueOf = (field) => Object.values(field)[0];
const prefix = `${bookPath}/pdfFiles/${valueOf(book.fields.pdfVersion)}/chunks/`;
const chunks = documents
  .filter((document) => document.path.startsWith(prefix))
  .map((document) => ({ seq: Number(valueOf(document.fields.seq)), data: valueOf(document.fields.data) }))
  .sort((a, b) => a.seq - b.seq);
writeFileSync(
  outputFile,
  JSON.stringify({
    pdfSize: Number(valueOf(book.fields.pdfSize)),
    pdfChunkCount: Number(valueOf(book.fields.pdfChunkCount)),
    chunks,
  }),
);
