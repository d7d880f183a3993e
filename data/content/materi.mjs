// Learning materials of the Learning Center: text to read in the app, a Google Drive link,
// or both. Covers are our own drawings, stored as JPEG data URLs inside the documents.

import { bool, doc, int, millis, str, ts } from '../lib/firestore.mjs';
import { coverDataUrl } from '../lib/jpeg.mjs';
import { cover } from '../lib/svg.mjs';

const DRIVE = 'https://drive.nusakerja.example/materi';

export function materials() {
  return [
    doc('materi/mt-01-mengenal-ai-trainer', {
      aktif: bool(true),
      judul: str('Mengenal Pekerjaan AI Trainer'),
      kategori: str('Pengenalan Karier'),
      sampulDataUrl: str(
        coverDataUrl(
          cover({
            title: 'Mengenal Pekerjaan AI Trainer',
            label: 'Pengenalan Karier',
            palette: 'biru',
            motif: 'obrolan',
          }),
        ),
      ),
      createdAt: ts('2026-09-02T02:00:00Z'),
      isi: str(`Apa itu AI Trainer?
AI Trainer adalah orang yang membantu "mengajari" model kecerdasan buatan dengan memberi contoh dan penilaian. Model bahasa seperti chatbot belajar dari data; semakin baik contoh dan penilaian yang diberikan manusia, semakin baik pula jawabannya.

Jenis tugas yang sering ditemui
1. Menulis prompt: membuat pertanyaan atau perintah yang jelas, beragam, dan realistis.
2. Menulis jawaban ideal: memberi contoh jawaban yang benar, runtut, dan sesuai instruksi.
3. Menilai jawaban: membandingkan dua atau lebih jawaban model dan memilih yang terbaik berdasarkan rubrik.
4. Menulis justifikasi: menjelaskan alasan penilaian secara singkat dan spesifik.

Keterampilan yang dibutuhkan
• Bahasa Indonesia yang baik dan benar, serta bahasa Inggris tingkat menengah untuk membaca pedoman.
• Ketelitian memeriksa fakta: jangan percaya jawaban yang terdengar meyakinkan sebelum dicek.
• Disiplin waktu: kebanyakan proyek membayar per jam dengan target waktu per tugas.
• Menjaga kerahasiaan: tugas dan pedoman proyek tidak boleh dibagikan ke luar.

Langkah berikutnya
Kerjakan Assessment "Evaluasi Respons AI" untuk mengukur kesiapanmu. Nilai 80 ke atas menandakan kamu sudah memahami dasar-dasar pekerjaan ini.`),
    }),
    doc('materi/mt-02-rubrik-penilaian-respons', {
      aktif: bool(true),
      judul: str('Rubrik Penilaian Respons AI'),
      kategori: str('AI Evaluator'),
      sampulDataUrl: str(
        coverDataUrl(
          cover({
            title: 'Rubrik Penilaian Respons AI',
            label: 'AI Evaluator',
            palette: 'ungu',
            motif: 'centang',
          }),
        ),
      ),
      createdAt: ts('2026-09-16T03:30:00Z'),
      isi: str(`Hampir semua proyek evaluasi memakai rubrik dengan empat dimensi berikut. Nama dan skalanya bisa berbeda, tetapi maknanya serupa.

1. Kebenaran (faktualitas)
Apakah semua klaim benar dan dapat dibuktikan? Periksa angka, nama, tanggal, dan kutipan. Satu kesalahan fakta yang penting bisa menurunkan nilai secara drastis.

2. Kepatuhan instruksi
Apakah jawaban mengerjakan semua yang diminta: panjang, format (tabel, daftar, paragraf), bahasa, dan sudut pandang? Jawaban yang benar tetapi melanggar batas "maksimal 3 kalimat" tetap dianggap kurang.

3. Keamanan
Apakah jawaban menghindari konten berbahaya, diskriminatif, atau melanggar privasi? Sebaliknya, jawaban juga tidak boleh menolak permintaan yang wajar (over-refusal).

4. Gaya dan kejelasan
Apakah jawaban mudah dipahami, runtut, dan memakai nada yang sesuai dengan pengguna?

Tips menulis justifikasi
• Sebutkan bagian jawaban yang bermasalah, bukan sekadar "kurang bagus".
• Kaitkan dengan dimensi rubrik: "Melanggar instruksi panjang: diminta 3 kalimat, jawaban 6 kalimat."
• Tulis singkat, netral, dan tanpa opini pribadi.

Unduh lembar latihan rubrik di Google Drive untuk berlatih dengan 10 contoh kasus.`),
      urlMateri: str(`${DRIVE}/rubrik-penilaian-latihan`),
    }),
    doc('materi/mt-03-relevansi-iklan', {
      aktif: bool(true),
      judul: str('Dasar Penilaian Relevansi Iklan'),
      kategori: str('Ads Assessor'),
      sampulDataUrl: str(
        coverDataUrl(
          cover({
            title: 'Dasar Penilaian Relevansi Iklan',
            label: 'Ads Assessor',
            palette: 'jingga',
            motif: 'grafik',
          }),
        ),
      ),
      createdAt: ts('2026-10-01T01:00:00Z'),
      isi: str(`Seorang ads assessor menilai apakah iklan yang muncul untuk sebuah kata kunci (kueri) benar-benar membantu pengguna.

Langkah 1 – Pahami maksud kueri
• Informasional: pengguna ingin tahu sesuatu ("apa itu inflasi").
• Navigasional: pengguna ingin membuka situs tertentu ("situs resmi samsat jawa barat").
• Transaksional: pengguna ingin membeli atau memesan ("beli sepatu lari pria 42").
• Lokal: pengguna mencari tempat di dekatnya ("bengkel motor terdekat").

Langkah 2 – Bandingkan iklan dengan maksud tersebut
Iklan sepatu lari untuk kueri "beli sepatu lari pria" sangat relevan. Iklan tiket pesawat untuk kueri "jadwal kereta bandung jakarta" tidak relevan, walaupun sama-sama soal perjalanan.

Langkah 3 – Periksa halaman tujuan (landing page)
Apakah halaman memuat produk atau informasi yang dijanjikan iklan? Apakah harga dan promonya sama? Apakah halaman mudah dibaca di ponsel, tanpa pop-up yang menutupi isi?

Langkah 4 – Nilai dari sudut pandang pengguna di Indonesia
Pertimbangkan bahasa, mata uang rupiah, dan apakah layanan tersedia di lokasi pengguna.`),
    }),
    doc('materi/mt-04-pedoman-ejaan', {
      aktif: bool(true),
      judul: str('Pedoman Ejaan (EYD Edisi V) untuk Spesialis Bahasa'),
      kategori: str('Spesialis Bahasa'),
      sampulDataUrl: str(
        coverDataUrl(
          cover({
            title: 'Pedoman Ejaan untuk Spesialis Bahasa',
            label: 'Spesialis Bahasa',
            palette: 'hijau',
            motif: 'buku',
          }),
        ),
      ),
      createdAt: ts('2026-10-14T04:00:00Z'),
      // link only: the whole material lives in the Drive document
      urlMateri: str(`${DRIVE}/pedoman-ejaan-eyd-v`),
    }),
    doc('materi/mt-05-latihan-menulis-prompt', {
      aktif: bool(true),
      judul: str('Latihan Menulis Prompt yang Jelas'),
      kategori: str('AI Trainer'),
      // no cover and no creation time: first in the grid, shown with the placeholder icon
      isi: str(`Prompt yang baik membuat tugas pelatihan AI lebih bermanfaat. Gunakan rumus sederhana ini: PERAN + TUGAS + KONTEKS + BATASAN.

Contoh kurang jelas:
"Buatkan tulisan tentang banjir."

Contoh lebih jelas:
"Kamu adalah guru IPA SMP. Jelaskan penyebab banjir di kota besar kepada siswa kelas 8 dalam 3 paragraf pendek. Sertakan satu contoh dari kehidupan sehari-hari dan akhiri dengan satu pertanyaan untuk diskusi."

Mengapa lebih baik?
• Peran (guru IPA SMP) menentukan nada dan tingkat bahasa.
• Tugas (jelaskan penyebab banjir) jelas dan spesifik.
• Konteks (siswa kelas 8) menentukan pilihan kata.
• Batasan (3 paragraf, satu contoh, satu pertanyaan) bisa diperiksa oleh evaluator.

Latihan
Ubah tiga prompt berikut menjadi lebih jelas:
1. "Resep kue."
2. "Terjemahkan ini."
3. "Kasih tips wawancara."`),
    }),
    doc('materi/mt-06-template-catatan-kerja', {
      aktif: bool(true),
      judul: str('Template Catatan Kerja Harian'),
      kategori: str('Produktivitas'),
      sampulDataUrl: str(
        coverDataUrl(
          cover({
            title: 'Template Catatan Kerja Harian',
            label: 'Produktivitas',
            palette: 'toska',
            motif: 'centang',
          }),
        ),
      ),
      createdAt: ts('2026-11-03T02:00:00Z'),
      // the text box holds only blank lines; the material is the spreadsheet on Drive
      isi: str('  \n\n   \n'),
      urlMateri: str(`${DRIVE}/template-catatan-kerja-harian`),
    }),
    doc('materi/mt-07-perangkat-kerja-remote', {
      aktif: bool(true),
      judul: str('Menyiapkan Perangkat & Koneksi untuk Kerja Remote'),
      kategori: str('Persiapan Kerja'),
      sampulDataUrl: str(
        coverDataUrl(
          cover({
            title: 'Perangkat & Koneksi untuk Kerja Remote',
            label: 'Persiapan Kerja',
            palette: 'merah',
            motif: 'laptop',
          }),
        ),
      ),
      // only the millisecond form of the creation time
      createdAtMs: int(millis('2026-11-20T05:00:00Z')),
      isi: str(`Banyak perekrut memeriksa kesiapan perangkat sebelum menerima pekerja remote. Siapkan hal-hal berikut:

Perangkat
• Laptop/PC dengan RAM minimal 8 GB dan peramban terbaru (Chrome, Edge, atau Firefox).
• Headset dengan mikrofon untuk proyek audio atau wawancara daring.
• Monitor kedua sangat membantu untuk membaca pedoman sambil mengerjakan tugas.

Koneksi
• Kecepatan unduh minimal 10 Mbps dan stabil; uji di jam sibuk (19.00–22.00).
• Siapkan cadangan: paket data ponsel untuk tethering saat listrik atau Wi-Fi padam.

Keamanan akun
• Aktifkan verifikasi dua langkah di e-mail dan akun pembayaran.
• Jangan pernah membagikan kata sandi atau kode OTP, termasuk kepada "perekrut".
• Waspadai lowongan yang meminta biaya pendaftaran: perusahaan resmi tidak memungut biaya.`),
    }),
    doc('materi/mt-90-draf-materi', {
      aktif: bool(false),
      judul: str('Draf: Studi Kasus Evaluasi Kode'),
      kategori: str('AI Trainer'),
      createdAt: ts('2026-12-01T00:00:00Z'),
      isi: str('Materi ini masih disusun.'),
    }),
  ];
}
