import { act, cleanup, fireEvent, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { CloudDocument, QuerySpec } from '../../app/cloud/types';
import { doc } from '../../app/helpers/fakeCloud';
import { Library } from './Library';
import { renderWithCloud } from './testing';

// pdf.js needs a real canvas; the browser tests cover it. Here the reader shows what it was given.
vi.mock('./PdfReader', () => ({
  PdfReader: ({ data, title }: { data: Uint8Array; title: string }) => (
    <div data-testid="pdf-reader" title={title}>
      {new TextDecoder().decode(data)}
    </div>
  ),
}));

const PDF_TEXT = '%PDF-1.7 isi';
const pdfChunk = (seq: number, text: string): CloudDocument =>
  doc(`c${seq}`, { seq, data: Buffer.from(text).toString('base64') });

const books = [
  doc('b1', {
    judul: 'Buku Tautan',
    kategori: 'Panduan',
    urlUnduh: 'https://drive.google.com/b1',
    pdfVersion: 'v1',
  }),
  doc('b2', {
    judul: 'Buku PDF',
    deskripsi: 'Satu\nDua\nTiga\nEmpat',
    pdfVersion: 'v1',
    pdfSize: PDF_TEXT.length,
    pdfChunkCount: 2,
  }),
  doc('b3', { judul: 'Buku Teks', deskripsi: '   ', isi: 'Isi buku' }),
  doc('b4', { judul: 'Buku Kosong' }),
  doc('b5', { judul: 'Buku Rusak', pdfVersion: 'v2', pdfSize: 5, pdfChunkCount: 3 }),
];

interface PendingQuery {
  query: QuerySpec;
  resolve: (documents: CloudDocument[]) => void;
  reject: (failure: unknown) => void;
}

function setUp() {
  const view = renderWithCloud(<Library />);
  const queries: PendingQuery[] = [];
  view.fake.getQuery = (query) =>
    new Promise((resolve, reject) => {
      queries.push({ query, resolve, reject });
    });
  act(() => view.fake.live('perpustakaan')[0].deliver(books));
  const open = (title: string) => {
    const card = screen.getByText(title).closest('.library-book-card') as HTMLElement;
    fireEvent.click(card.querySelector('button.button.primary')!);
  };
  const back = () => fireEvent.click(screen.getByRole('button', { name: '← Kembali ke daftar' }));
  return { ...view, queries, open, back };
}

const settle = () => act(() => new Promise((resolve) => setTimeout(resolve, 0)));

describe('Library', () => {
  afterEach(cleanup);

  it('lists the books in delivered order with covers, counts and collapsible descriptions', () => {
    setUp();
    expect(screen.getByText('5 buku')).toBeTruthy();
    const titles = [...document.querySelectorAll('.library-book-card strong')].map((e) => e.textContent);
    expect(titles).toEqual(['Buku Tautan', 'Buku PDF', 'Buku Teks', 'Buku Kosong', 'Buku Rusak']);
    expect(document.querySelectorAll('.book-graphic')).toHaveLength(5);
    // Only the non-blank description gets the collapsible block.
    expect(document.querySelectorAll('.library-book-description')).toHaveLength(1);
    fireEvent.click(screen.getByText('Baca selengkapnya'));
    expect(screen.getByText('Tutup deskripsi').className).toContain('library-description-hide');
    expect(document.querySelector('.library-description-preview')).toBeNull();
    fireEvent.click(screen.getByText('Tutup deskripsi'));
    expect(document.querySelector('.library-description-preview')).not.toBeNull();
  });

  it('reads a linked book through its link only, without reading chunks', async () => {
    const { queries, open } = setUp();
    open('Buku Tautan');
    await settle();
    expect(screen.getByRole('button', { name: 'Buka E-Book di Google Drive ↗' })).toBeTruthy();
    expect(queries).toHaveLength(0);
    expect(screen.queryByText('Memuat PDF untuk dibaca...')).toBeNull();
  });

  it.each([
    ['Buku Teks', 'Isi buku'],
    ['Buku Kosong', 'Link buku belum disediakan oleh admin.'],
  ])('shows %s as text', (title, text) => {
    const { open } = setUp();
    open(title);
    expect(screen.getByText(text)).toBeTruthy();
  });

  it('shows a blank description as an empty-looking paragraph in the detail', () => {
    const { open } = setUp();
    open('Buku Teks');
    expect(document.querySelector('.book-details p.preserve')?.textContent).toBe('   ');
  });

  it('assembles a stored PDF and shows it in the reader frame', async () => {
    const { queries, open } = setUp();
    open('Buku PDF');
    expect(screen.getByText('Memuat PDF untuk dibaca...')).toBeTruthy();
    expect(queries[0].query).toEqual({
      collection: 'perpustakaan/b2/pdfFiles/v1/chunks',
      orderBy: { field: 'seq', direction: 'asc' },
    });
    queries[0].resolve([pdfChunk(0, PDF_TEXT.slice(0, 4)), pdfChunk(1, PDF_TEXT.slice(4))]);
    await settle();
    expect(screen.queryByText('Memuat PDF untuk dibaca...')).toBeNull();
    const reader = screen.getByTestId('pdf-reader');
    expect(reader.title).toBe('Baca PDF Buku PDF');
    expect(reader.textContent).toBe(PDF_TEXT);
  });

  it.each<[string, string, (q: PendingQuery) => void, string]>([
    ['a count mismatch', 'Buku Rusak', (q) => q.resolve([]), 'PDF belum lengkap di database. Hubungi Admin.'],
    [
      'a refused query',
      'Buku PDF',
      (q) => q.reject(new Error('Missing or insufficient permissions.')),
      'Missing or insufficient permissions.',
    ],
    ['a failure without message', 'Buku PDF', (q) => q.reject(undefined), 'PDF tidak dapat dibuka.'],
  ])('shows %s after "Gagal membuka e-book: "', async (_, title, answer, text) => {
    const { queries, open } = setUp();
    open(title);
    answer(queries[0]);
    await settle();
    expect(screen.getByText(`Gagal membuka e-book: ${text}`).className).toBe('error-message');
    expect(screen.queryByText('Memuat PDF untuk dibaca...')).toBeNull();
    expect(screen.getByRole('heading', { name: title })).toBeTruthy();
  });

  it('drops a closed book’s late answer and shows only the book opened afterwards', async () => {
    const { queries, open, back } = setUp();
    open('Buku PDF');
    back();
    open('Buku Rusak');
    queries[1].reject(new Error('Tidak boleh tampil'));
    queries[0].resolve([pdfChunk(0, PDF_TEXT.slice(0, 4)), pdfChunk(1, PDF_TEXT.slice(4))]);
    await settle();
    expect(screen.getByText('Gagal membuka e-book: Tidak boleh tampil')).toBeTruthy();
    back();
    open('Buku PDF');
    expect(screen.getByText('Memuat PDF untuk dibaca...')).toBeTruthy();
    expect(screen.queryByTestId('pdf-reader')).toBeNull();
    expect(queries).toHaveLength(3);
  });

  it('never shows the answer of a run whose book was closed while loading', async () => {
    const { queries, open, back } = setUp();
    open('Buku PDF');
    back();
    queries[0].resolve([pdfChunk(0, PDF_TEXT.slice(0, 4)), pdfChunk(1, PDF_TEXT.slice(4))]);
    await settle();
    expect(screen.queryByTestId('pdf-reader')).toBeNull();
    open('Buku Teks');
    expect(screen.queryByTestId('pdf-reader')).toBeNull();
    expect(screen.getByText('Isi buku')).toBeTruthy();
  });
});
