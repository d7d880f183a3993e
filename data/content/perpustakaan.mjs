// E-books of the library in its three forms: a Drive link, a PDF stored as Base64 chunks,
// and plain text kept in the record.

import { bool, doc, int, str } from '../lib/firestore.mjs';
import { coverDataUrl } from '../lib/jpeg.mjs';
import { chunkDocuments, chunkPath, storedPdfFields } from '../lib/pdf-chunks.mjs';
import { cover } from '../lib/svg.mjs';
import { CHECKLIST_TITLE, checklistPdf } from './ebook-checklist.mjs';
import { PANDUAN_TITLE, panduanPdf } from './ebook-panduan.mjs';

const DRIVE = 'https://drive.nusakerja.example/ebook';

/** Bytes per chunk: a multiple of 3, so only the last chunk's Base64 carries padding. */
const PANDUAN_CHUNK_BYTES = 12288;
const CHECKLIST_CHUNK_BYTES = 1200;

export function books() {
  const panduan = panduanPdf();
  const checklist = checklistPdf();
  const checklistFields = storedPdfFields('v1', checklist, CHECKLIST_CHUNK_BYTES);

  return [
    doc('perpustakaan/bk-01-kamus-istilah-ai', {
      aktif: bool(true),
      judul: str('Kamus Istilah AI untuk Pemula'),
      kategori: str('Referensi'),
      deskripsi: str(
        'Lebih dari 150 istilah yang sering muncul di pedoman proyek AI — dari "annotation" sampai "zero-shot" — lengkap dengan padanan bahasa Indonesia dan contoh kalimat.',
      ),
      sampulDataUrl: str(
        coverDataUrl(
          cover({
            title: 'Kamus Istilah AI untuk Pemula',
            label: 'Referensi',
            palette: 'toska',
            motif: 'buku',
          }),
        ),
      ),
      urlUnduh: str(`${DRIVE}/kamus-istilah-ai`),
    }),
    doc('perpustakaan/bk-02-panduan-evaluasi-respons', {
      aktif: bool(true),
      judul: str(PANDUAN_TITLE),
      kategori: str('AI Evaluator'),
      deskripsi:
        str(`Panduan resmi komunitas untuk calon AI evaluator: cara membaca tugas, empat dimensi penilaian, menjaga konsistensi, dan menulis justifikasi.
Dibaca langsung di aplikasi dalam format PDF.`),
      sampulDataUrl: str(
        coverDataUrl(cover({ title: PANDUAN_TITLE, label: 'AI Evaluator', palette: 'biru', motif: 'buku' })),
      ),
      ...storedPdfFields('v2', panduan, PANDUAN_CHUNK_BYTES),
    }),
    ...chunkDocuments('bk-02-panduan-evaluasi-respons', 'v2', panduan, PANDUAN_CHUNK_BYTES),
    // a leftover of an earlier, abandoned upload; the book points at "v2", so it is never read
    doc(chunkPath('bk-02-panduan-evaluasi-respons', 'v1', '0000'), {
      seq: int(0),
      data: str(panduan.subarray(0, 3000).toString('base64')),
    }),
    doc('perpustakaan/bk-03-catatan-gaya-bahasa', {
      aktif: bool(true),
      judul: str('Catatan Gaya Bahasa untuk Penerjemah & Lokalisator'),
      kategori: str('Spesialis Bahasa'),
      deskripsi: str(
        'Ringkasan kesalahan yang paling sering ditemukan reviewer pada terjemahan antarmuka aplikasi, dibaca langsung sebagai teks.',
      ),
      // no cover: the card shows the "BUKU" graphic
      isi: str(`CATATAN GAYA BAHASA UNTUK PENERJEMAH & LOKALISATOR
Tim Materi Komunitas Nusakerja

1. Konsisten dalam menyapa pengguna
Pilih satu sapaan dan pakai di seluruh produk. Aplikasi perbankan dan layanan pemerintah umumnya memakai "Anda". Aplikasi gaya hidup sering memakai "kamu". Yang tidak boleh adalah mencampur keduanya dalam satu layar.

2. Kata depan dan awalan
"di" dan "ke" sebagai kata depan ditulis terpisah: di rumah, ke kantor, di atas. Sebagai awalan, "di-" ditulis serangkai: diundang, dikirim, diperbarui.
Salah: "Anda di undang ke webinar."  Benar: "Anda diundang ke webinar."

3. Tombol dan label singkat
Teks tombol sebaiknya kata kerja singkat: Simpan, Batal, Kirim, Unduh, Unggah. Hindari "Klik di sini untuk menyimpan". Periksa juga panjang teks: terjemahan bahasa Indonesia rata-rata lebih panjang 20–30% daripada bahasa Inggris, sehingga mudah terpotong.

4. Angka, tanggal, dan mata uang
• Tanggal: 15 Desember 2026 (bukan Desember 15, 2026).
• Mata uang: Rp150.000 atau Rp150.000,00 — tanpa titik setelah "Rp" dan tanpa spasi.
• Pemisah ribuan titik, pemisah desimal koma: 2.500,75.

5. Kata serapan dan padanan
Gunakan padanan yang sudah umum: unduh (download), unggah (upload), kata sandi (password), umpan balik (feedback), tenggat (deadline). Istilah merek dan nama fitur mengikuti glosarium klien.

6. Kata baku yang sering keliru
aktivitas (bukan aktifitas), analisis (bukan analisa), apotek (bukan apotik), izin (bukan ijin), karier (bukan karir), risiko (bukan resiko), silakan (bukan silahkan), sistem (bukan sistim).

7. Saat ragu
Periksa KBBI daring dan Pedoman EYD Edisi V, lalu glosarium proyek. Catat keputusanmu supaya istilah yang sama diterjemahkan dengan cara yang sama.`),
    }),
    doc('perpustakaan/bk-04-strategi-tes-kualifikasi', {
      aktif: bool(true),
      judul: str('Strategi Lolos Tes Kualifikasi Ads Assessor'),
      kategori: str('Ads Assessor'),
      deskripsi:
        str(`E-book ini disusun dari pengalaman lebih dari 60 anggota komunitas yang sudah mengikuti tes kualifikasi ads assessor dan search quality rater sepanjang 2025–2026.

Isi buku:
• Bab 1 – Gambaran proses rekrutmen: dari formulir pendaftaran, tes bahasa, ujian pedoman, sampai masa percobaan.
• Bab 2 – Cara membaca pedoman setebal 150 halaman dalam tiga hari tanpa kewalahan, termasuk teknik membuat ringkasan satu halaman.
• Bab 3 – Latihan 40 soal relevansi iklan dengan pembahasan, dari kueri informasional sampai kueri lokal.
• Bab 4 – Kesalahan yang paling sering membuat pelamar gagal: terlalu murah memberi nilai tinggi, mengabaikan lokasi pengguna, dan tidak memeriksa halaman tujuan.
• Bab 5 – Menjaga akun tetap aman: mengenali perekrut palsu dan tawaran "jasa lulus tes".

Catatan penting:
Komunitas Nusakerja tidak menjual kunci jawaban dan tidak bekerja sama dengan pihak yang menjanjikan kelulusan. Isi buku ini adalah rangkuman pengalaman dan latihan mandiri; keputusan kelulusan sepenuhnya ada di tangan perusahaan perekrut.

Versi PDF dapat diunduh melalui Google Drive komunitas. Jika tautan tidak dapat dibuka, hubungi admin melalui Chat Bantuan.`),
      sampulDataUrl: str(
        coverDataUrl(
          cover({
            title: 'Strategi Lolos Tes Kualifikasi Ads Assessor',
            label: 'Ads Assessor',
            palette: 'jingga',
            motif: 'centang',
          }),
        ),
      ),
      urlUnduh: str(`${DRIVE}/strategi-tes-kualifikasi-ads`),
    }),
    doc('perpustakaan/bk-05-daftar-periksa-penilai-iklan', {
      aktif: bool(true),
      judul: str(CHECKLIST_TITLE),
      kategori: str('Ads Assessor'),
      deskripsi: str(
        'Dua halaman daftar periksa untuk dipakai setiap hari kerja: sebelum mulai, untuk setiap tugas, tanda bahaya, dan setelah selesai.',
      ),
      sampulDataUrl: str(
        coverDataUrl(
          cover({ title: CHECKLIST_TITLE, label: 'Ads Assessor', palette: 'merah', motif: 'centang' }),
        ),
      ),
      // size and count typed by the uploader as decimal texts, which the reader accepts
      pdfVersion: checklistFields.pdfVersion,
      pdfSize: str(checklistFields.pdfSize.integerValue),
      pdfChunkCount: str(checklistFields.pdfChunkCount.integerValue),
    }),
    ...chunkDocuments('bk-05-daftar-periksa-penilai-iklan', 'v1', checklist, CHECKLIST_CHUNK_BYTES),
    doc('perpustakaan/bk-06-modul-bahasa-segera', {
      aktif: bool(true),
      judul: str('Modul Lanjutan Spesialis Bahasa (Segera)'),
      kategori: str('Spesialis Bahasa'),
      // a description of spaces only, and neither link, PDF nor text yet
      deskripsi: str('   '),
    }),
    doc('perpustakaan/bk-90-arsip-2025', {
      aktif: bool(false),
      judul: str('Arsip Materi 2025'),
      kategori: str('Arsip'),
      deskripsi: str('Tidak dipublikasikan lagi.'),
      urlUnduh: str(`${DRIVE}/arsip-2025`),
    }),
  ];
}
