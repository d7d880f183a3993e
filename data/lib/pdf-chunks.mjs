// Stores a PDF the way the library reads it: Base64 chunk documents under
// perpustakaan/{book}/pdfFiles/{version}/chunks, numbered by `seq` from 0, plus the book's
// `pdfVersion`, `pdfSize` and `pdfChunkCount` fields.

import { doc, int, str } from './firestore.mjs';

/** The byte slices of a file, `chunkBytes` each (the last one shorter). */
export function splitBytes(bytes, chunkBytes) {
  const chunks = [];
  for (let start = 0; start < bytes.length; start += chunkBytes) {
    chunks.push(bytes.subarray(start, start + chunkBytes));
  }
  return chunks;
}

export function chunkPath(bookId, version, chunkId) {
  return `perpustakaan/${bookId}/pdfFiles/${version}/chunks/${chunkId}`;
}

/** Chunk document id: the sequence number, zero-padded so the ids sort like `seq`. */
export const chunkId = (seq) => String(seq).padStart(4, '0');

/** The chunk documents of one stored PDF. */
export function chunkDocuments(bookId, version, pdf, chunkBytes) {
  return splitBytes(pdf, chunkBytes).map((slice, seq) =>
    doc(chunkPath(bookId, version, chunkId(seq)), { seq: int(seq), data: str(slice.toString('base64')) }),
  );
}

/** The book fields that describe a stored PDF. */
export function storedPdfFields(version, pdf, chunkBytes) {
  return {
    pdfVersion: str(version),
    pdfSize: int(pdf.length),
    pdfChunkCount: int(Math.ceil(pdf.length / chunkBytes)),
  };
}
