// A short two-page checklist for ads assessors, the second stored PDF of the library.

import { PdfBuilder } from '../lib/pdf.mjs';

export const CHECKLIST_TITLE = 'Daftar Periksa Harian Penilai Iklan';

export function checklistPdf() {
  const pdf = new PdfBuilder({
    title: CHECKLIST_TITLE,
    author: 'Tim Materi Komunitas Nusakerja',
    subject: 'Daftar periksa untuk ads assessor',
    footer: CHECKLIST_TITLE,
  });
  pdf.text(CHECKLIST_TITLE, { size: 22, style: 'bold', color: [0.54, 0.23, 0.06], leading: 1.2 });
  pdf.space(6);
  pdf.paragraph(
    'Cetak atau simpan daftar ini di samping layar. Centang setiap butir sebelum mengirim penilaian, terutama pada minggu pertama proyek ketika pedoman masih terasa baru.',
  );
  pdf.heading('Sebelum mulai bekerja');
  pdf.bullets([
    'Buka pedoman proyek versi terbaru dan baca catatan perubahannya.',
    'Pastikan lokasi pasar yang dinilai (misalnya Indonesia) dan bahasa tugas.',
    'Periksa koneksi internet; tugas dengan halaman yang gagal dimuat karena koneksimu sendiri tidak boleh dinilai "rusak".',
  ]);
  pdf.heading('Untuk setiap tugas');
  pdf.table(
    [
      ['Langkah', 'Yang diperiksa'],
      [
        '1. Kueri',
        'Apa maksud pengguna: informasi, navigasi, transaksi, atau lokasi terdekat? Apakah ada salah ketik yang jelas?',
      ],
      ['2. Iklan', 'Apakah judul dan deskripsi iklan menjawab maksud tersebut? Apakah ada klaim berlebihan?'],
      [
        '3. Halaman tujuan',
        'Apakah produk, harga, dan promo sama dengan iklan? Apakah halaman dapat dibaca tanpa pop-up yang menghalangi?',
      ],
      [
        '4. Lokasi & bahasa',
        'Apakah layanan tersedia di lokasi pengguna, memakai bahasa Indonesia dan rupiah?',
      ],
      ['5. Nilai & alasan', 'Apakah nilai sesuai skala pedoman dan alasannya menyebut bukti yang spesifik?'],
    ],
    [120, 363],
  );
  pdf.newPage();
  pdf.heading('Tanda bahaya: beri nilai terendah dan laporkan');
  pdf.bullets([
    'Situs yang meniru situs resmi pemerintah atau bank (phishing).',
    'Janji kesehatan yang mustahil, misalnya "sembuh total dalam 3 hari".',
    'Pinjaman daring yang tidak terdaftar di OJK.',
    'Halaman yang memaksa mengunduh aplikasi atau memasukkan data kartu sebelum menampilkan informasi.',
  ]);
  pdf.heading('Setelah selesai');
  pdf.bullets([
    'Catat jam kerja dengan jujur di lembar waktu proyek.',
    'Tulis kasus sulit hari ini beserta keputusanmu untuk bahan kalibrasi.',
    'Jangan membagikan tangkapan layar tugas ke mana pun.',
  ]);
  pdf.note(
    'Ingat',
    'Nilailah dari sudut pandang pengguna, bukan pengiklan. Iklan yang menguntungkan pengiklan tetapi tidak membantu pengguna tetap bernilai rendah.',
  );
  return pdf.finish();
}
