// Reassembles an e-book's PDF from its Base64 chunk documents in the cloud, checking the count, the
// registered size, the order of the chunks, the byte count and the file's signature.

import type { CloudDocuments, FieldValue } from '../../app/cloud/types';
import { decodeBase64 } from './base64';

export const PDF_MAX_SIZE = 6291456;

export const PDF_INCOMPLETE = 'PDF belum lengkap di database. Hubungi Admin.';
export const PDF_BAD_SIZE = 'Ukuran PDF tidak sesuai.';
export const PDF_BAD_ORDER = 'Urutan data PDF tidak lengkap.';
export const PDF_OVERFLOW = 'Data PDF melebihi ukuran terdaftar.';
export const PDF_INVALID = 'PDF tidak valid.';
export const PDF_UNKNOWN_FAILURE = 'PDF tidak dapat dibuka.';

const PDF_SIGNATURE = [0x25, 0x50, 0x44, 0x46, 0x2d]; // "%PDF-"
const DECIMAL = /^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/;

/** The book fields that name and describe a stored PDF. */
export interface StoredPdf {
  bookId: string;
  pdfVersion: string;
  pdfSize: FieldValue | undefined;
  pdfChunkCount: FieldValue | undefined;
}

/** A stopped run: its result and failure are dropped by the view. */
export class AssemblyCancelled extends Error {
  constructor() {
    super('Pemuatan PDF dibatalkan.');
    this.name = 'AssemblyCancelled';
  }
}

/** Reads a count or size stored as a number or as a text holding a decimal number; NaN otherwise. */
export function numberFrom(value: FieldValue | undefined): number {
  if (typeof value === 'number') return value;
  if (typeof value === 'string' && DECIMAL.test(value.trim())) return Number(value);
  return Number.NaN;
}

/** The subcollection that holds the chunks of one stored PDF version. */
export function chunksCollection(bookId: string, pdfVersion: string): string {
  return `perpustakaan/${bookId}/pdfFiles/${pdfVersion}/chunks`;
}

/**
 * Reads all chunks of a stored PDF in one query and returns the checked file. Throws an `Error`
 * whose message is the text to show, or `AssemblyCancelled` once `signal` is aborted.
 */
export async function assemblePdf(
  documents: Pick<CloudDocuments, 'getQuery'>,
  pdf: StoredPdf,
  signal?: AbortSignal,
): Promise<Uint8Array> {
  const checkCancelled = () => {
    if (signal?.aborted) throw new AssemblyCancelled();
  };
  const chunks = await documents.getQuery({
    collection: chunksCollection(pdf.bookId, pdf.pdfVersion),
    orderBy: { field: 'seq', direction: 'asc' },
  });
  checkCancelled();

  if (chunks.length !== numberFrom(pdf.pdfChunkCount)) throw new Error(PDF_INCOMPLETE);
  const size = numberFrom(pdf.pdfSize);
  if (!Number.isInteger(size) || size < 1 || size > PDF_MAX_SIZE) throw new Error(PDF_BAD_SIZE);

  const buffer = new Uint8Array(size);
  let position = 0;
  for (let i = 0; i < chunks.length; i++) {
    const { seq, data } = chunks[i].fields;
    if (seq !== i || typeof data !== 'string') throw new Error(PDF_BAD_ORDER);
    const decoded = decodeBase64(data);
    if (position + decoded.byteLength > size) throw new Error(PDF_OVERFLOW);
    decoded.writeInto(buffer, position);
    position += decoded.byteLength;
    checkCancelled();
  }

  if (position !== size || PDF_SIGNATURE.some((byte, i) => buffer[i] !== byte)) throw new Error(PDF_INVALID);
  return buffer;
}

/** The text shown after "Gagal membuka e-book: " for a failed run. */
export function assemblyFailureText(failure: unknown): string {
  if (failure instanceof Error && failure.message !== '') return failure.message;
  if (typeof failure === 'object' && failure !== null) {
    const { message } = failure as { message?: unknown };
    if (typeof message === 'string' && message !== '') return message;
  }
  return PDF_UNKNOWN_FAILURE;
}
