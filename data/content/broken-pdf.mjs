// E-books whose stored PDF is damaged in one way each, for testing the reader's failure texts.
// Every book names, in its description, the text the reader must show after
// "Gagal membuka e-book: ".

import { bool, doc, int, str } from '../lib/firestore.mjs';
import { chunkId, chunkPath, splitBytes } from '../lib/pdf-chunks.mjs';
import { PdfBuilder } from '../lib/pdf.mjs';

const INCOMPLETE = 'PDF belum lengkap di database. Hubungi Admin.';
const BAD_SIZE = 'Ukuran PDF tidak sesuai.';
const BAD_ORDER = 'Urutan data PDF tidak lengkap.';
const OVERFLOW = 'Data PDF melebihi ukuran terdaftar.';
const INVALID = 'PDF tidak valid.';
const NOT_BASE64 = '(pesan pengurai Base64)';

function samplePdf() {
  const pdf = new PdfBuilder({
    title: 'Contoh PDF Uji',
    author: 'Nusakerja',
    subject: 'uji',
    footer: 'Contoh PDF Uji',
  });
  pdf.heading('Contoh PDF Uji', 18);
  pdf.paragraph(
    'Berkas ini hanya dipakai untuk menguji pembaca PDF. Jika kamu bisa membacanya, berarti datanya tidak rusak.',
  );
  return pdf.finish();
}

/**
 * One damaged book. `chunks` are [seq value, data value] pairs of encoded fields, written in
 * order as chunk documents; `fields` override the book's size and count.
 */
function brokenBook(id, title, expected, fields, chunks) {
  const book = doc(`perpustakaan/${id}`, {
    aktif: bool(true),
    judul: str(title),
    kategori: str('Uji Data Rusak'),
    deskripsi: str(`Pesan yang diharapkan: Gagal membuka e-book: ${expected}`),
    pdfVersion: str('v1'),
    ...fields,
  });
  const chunkDocs = chunks.map(([seq, data], index) =>
    doc(chunkPath(id, 'v1', chunkId(index)), { seq, data }),
  );
  return { book, chunkDocs, expected };
}

export function brokenBooks() {
  const pdf = samplePdf();
  const size = pdf.length;
  const third = Math.ceil(size / 3);
  const parts = splitBytes(pdf, third).map((bytes) => str(bytes.toString('base64')));
  const whole = (seqs) => seqs.map((seq, i) => [seq, parts[i]]);
  const notPdf = Buffer.from('Ini teks biasa, bukan berkas PDF.', 'latin1');

  const books = [
    brokenBook(
      'rusak-01-chunk-hilang',
      'Rusak: satu chunk hilang',
      INCOMPLETE,
      { pdfSize: int(size), pdfChunkCount: int(3) },
      whole([int(0), int(1)]),
    ),
    brokenBook(
      'rusak-02-urutan-bolong',
      'Rusak: urutan 0, 1, 3',
      BAD_ORDER,
      { pdfSize: int(size), pdfChunkCount: int(3) },
      whole([int(0), int(1), int(3)]),
    ),
    brokenBook(
      'rusak-03-seq-teks',
      'Rusak: seq berupa teks',
      BAD_ORDER,
      { pdfSize: int(size), pdfChunkCount: int(3) },
      whole([str('0'), int(1), int(2)]),
    ),
    brokenBook(
      'rusak-04-jumlah-bukan-angka',
      'Rusak: jumlah chunk bukan angka',
      INCOMPLETE,
      { pdfSize: int(size), pdfChunkCount: str('tiga') },
      whole([int(0), int(1), int(2)]),
    ),
    brokenBook(
      'rusak-05-ukuran-nol',
      'Rusak: ukuran 0',
      BAD_SIZE,
      { pdfSize: int(0), pdfChunkCount: int(3) },
      whole([int(0), int(1), int(2)]),
    ),
    brokenBook(
      'rusak-06-ukuran-pecahan',
      'Rusak: ukuran 1,5',
      BAD_SIZE,
      { pdfSize: { doubleValue: 1.5 }, pdfChunkCount: int(3) },
      whole([int(0), int(1), int(2)]),
    ),
    brokenBook(
      'rusak-07-ukuran-di-atas-batas',
      'Rusak: ukuran di atas 6 MiB',
      BAD_SIZE,
      { pdfSize: int(6291457), pdfChunkCount: int(3) },
      whole([int(0), int(1), int(2)]),
    ),
    brokenBook(
      'rusak-08-kurang-satu-byte',
      'Rusak: data kurang satu byte',
      INVALID,
      { pdfSize: int(size + 1), pdfChunkCount: int(3) },
      whole([int(0), int(1), int(2)]),
    ),
    brokenBook(
      'rusak-09-lebih-satu-byte',
      'Rusak: data lebih satu byte',
      OVERFLOW,
      { pdfSize: int(size - 1), pdfChunkCount: int(3) },
      whole([int(0), int(1), int(2)]),
    ),
    brokenBook(
      'rusak-10-bukan-pdf',
      'Rusak: isi bukan PDF',
      INVALID,
      { pdfSize: int(notPdf.length), pdfChunkCount: int(1) },
      [[int(0), str(notPdf.toString('base64'))]],
    ),
    brokenBook(
      'rusak-11-bukan-base64',
      'Rusak: data bukan Base64',
      NOT_BASE64,
      { pdfSize: int(size), pdfChunkCount: int(3) },
      [
        [int(0), parts[0]],
        [int(1), str('ini bukan base64 (!)')],
        [int(2), parts[2]],
      ],
    ),
    brokenBook(
      'rusak-12-data-bukan-teks',
      'Rusak: data berupa angka',
      BAD_ORDER,
      { pdfSize: int(size), pdfChunkCount: int(3) },
      [
        [int(0), parts[0]],
        [int(1), int(12345)],
        [int(2), parts[2]],
      ],
    ),
  ];
  return books;
}
