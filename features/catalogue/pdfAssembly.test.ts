import { describe, expect, it, vi } from 'vitest';
import type { CloudDocument, FieldValue, QuerySpec } from '../../app/cloud/types';
import { BASE64_ERROR } from './base64';
import {
  AssemblyCancelled,
  PDF_BAD_ORDER,
  PDF_BAD_SIZE,
  PDF_INCOMPLETE,
  PDF_INVALID,
  PDF_MAX_SIZE,
  PDF_OVERFLOW,
  PDF_UNKNOWN_FAILURE,
  assemblePdf,
  assemblyFailureText,
} from './pdfAssembly';

/** A PDF-looking file of `size` bytes: "%PDF-" then a repeating pattern. */
function pdfBytes(size: number, magic = '%PDF-'): Uint8Array {
  const bytes = new Uint8Array(size);
  for (let i = 0; i < size; i++) bytes[i] = i < magic.length ? magic.charCodeAt(i) : (i * 7) & 0xff;
  return bytes;
}

const toBase64 = (bytes: Uint8Array): string => Buffer.from(bytes).toString('base64');

/** Chunk documents holding `bytes` split into `count` parts, with `seq` 0, 1, 2, ... */
function chunksOf(bytes: Uint8Array, count: number): CloudDocument[] {
  const part = Math.ceil(bytes.length / count);
  return Array.from({ length: count }, (_, seq) => ({
    id: `c${seq}`,
    path: `perpustakaan/b/pdfFiles/v1/chunks/c${seq}`,
    fields: { seq, data: toBase64(bytes.subarray(seq * part, (seq + 1) * part)) },
  }));
}

function withFields(
  chunks: CloudDocument[],
  index: number,
  fields: Record<string, FieldValue>,
): CloudDocument[] {
  return chunks.map((chunk, i) =>
    i === index ? { ...chunk, fields: { ...chunk.fields, ...fields } } : chunk,
  );
}

function run(
  chunks: CloudDocument[],
  pdfSize: FieldValue | undefined,
  pdfChunkCount: FieldValue | undefined,
) {
  const getQuery = vi.fn((query: QuerySpec) => {
    void query;
    return Promise.resolve(chunks);
  });
  const result = assemblePdf({ getQuery }, { bookId: 'b', pdfVersion: 'v1', pdfSize, pdfChunkCount });
  return { result, getQuery };
}

const file = pdfBytes(1000);
const good = chunksOf(file, 3);

describe('assemblePdf', () => {
  it('reads every chunk in one ordered query and returns the whole file', async () => {
    const { result, getQuery } = run(good, 1000, 3);
    expect(await result).toEqual(file);
    expect(getQuery).toHaveBeenCalledExactlyOnceWith({
      collection: 'perpustakaan/b/pdfFiles/v1/chunks',
      orderBy: { field: 'seq', direction: 'asc' },
    });
  });

  it.each<[string, CloudDocument[], FieldValue | undefined, FieldValue | undefined, string | null]>([
    ['count and size as decimal texts', good, '1000', '3', null],
    ['the count differs (reported before a bad size)', good.slice(0, 2), 0, 3, PDF_INCOMPLETE],
    ['the count is missing', good, 1000, undefined, PDF_INCOMPLETE],
    ['the count is an empty text', [], 1000, '', PDF_INCOMPLETE],
    ['seq 0, 1, 3', withFields(good, 2, { seq: 3 }), 1000, 3, PDF_BAD_ORDER],
    ['seq stored as the text "0"', withFields(good, 0, { seq: '0' }), 1000, 3, PDF_BAD_ORDER],
    ['data that is not a string', withFields(good, 1, { data: 12 }), 1000, 3, PDF_BAD_ORDER],
    ['size 0', good, 0, 3, PDF_BAD_SIZE],
    ['size 1.5', good, 1.5, 3, PDF_BAD_SIZE],
    ['size 6291457', good, PDF_MAX_SIZE + 1, 3, PDF_BAD_SIZE],
    ['size a word', good, 'seribu', 3, PDF_BAD_SIZE],
    ['size missing', good, undefined, 3, PDF_BAD_SIZE],
    ['one byte short', good, 1001, 3, PDF_INVALID],
    ['one byte over', good, 999, 3, PDF_OVERFLOW],
    ['a file that does not begin with %PDF-', chunksOf(pdfBytes(1000, '%PDX-'), 3), 1000, 3, PDF_INVALID],
    ['data that is not Base64', withFields(good, 1, { data: 'JVBE*i0=' }), 1000, 3, BASE64_ERROR],
  ])('%s', async (_, chunks, size, count, failure) => {
    const { result } = run(chunks, size, count);
    if (failure === null) await expect(result).resolves.toEqual(file);
    else await expect(result).rejects.toThrow(failure);
  });

  it('accepts the largest size, 6291456 bytes in 96 chunks', async () => {
    const big = pdfBytes(PDF_MAX_SIZE);
    const { result } = run(chunksOf(big, 96), PDF_MAX_SIZE, 96);
    // Compared as buffers: a deep element-wise comparison of 6 MiB is needlessly slow.
    expect(Buffer.from(await result).equals(Buffer.from(big))).toBe(true);
  });

  it("passes on the cloud's message when the chunk query is refused", async () => {
    const getQuery = () => Promise.reject(new Error('Missing or insufficient permissions.'));
    const failure = await assemblePdf(
      { getQuery },
      { bookId: 'b', pdfVersion: 'v1', pdfSize: 10, pdfChunkCount: 1 },
    ).catch((e: unknown) => e);
    expect(assemblyFailureText(failure)).toBe('Missing or insufficient permissions.');
  });

  it('stops with AssemblyCancelled when cancelled while the query runs', async () => {
    let answer: (chunks: CloudDocument[]) => void = () => undefined;
    const getQuery = () => new Promise<CloudDocument[]>((resolve) => (answer = resolve));
    const controller = new AbortController();
    const result = assemblePdf(
      { getQuery },
      { bookId: 'b', pdfVersion: 'v1', pdfSize: 1000, pdfChunkCount: 3 },
      controller.signal,
    );
    controller.abort();
    answer(good);
    await expect(result).rejects.toBeInstanceOf(AssemblyCancelled);
  });
});

describe('assemblyFailureText', () => {
  it.each<[string, unknown, string]>([
    ['an error', new Error('Ukuran PDF tidak sesuai.'), 'Ukuran PDF tidak sesuai.'],
    ['an error without message', new Error(''), PDF_UNKNOWN_FAILURE],
    ['an object with a message', { code: 'x', message: 'offline' }, 'offline'],
    ['a plain text', 'gagal', PDF_UNKNOWN_FAILURE],
    ['nothing', undefined, PDF_UNKNOWN_FAILURE],
  ])('%s', (_, failure, text) => {
    expect(assemblyFailureText(failure)).toBe(text);
  });
});
