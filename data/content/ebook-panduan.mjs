// The community's own guide "Panduan Praktis Evaluasi Respons AI", written as a PDF of a few
// pages with a cover picture and a table, stored in the library as Base64 chunks.

import { svgToJpeg } from '../lib/jpeg.mjs';
import { PdfBuilder } from '../lib/pdf.mjs';
import { barChart, cover } from '../lib/svg.mjs';

export const PANDUAN_TITLE = 'Panduan Praktis Evaluasi Respons AI';

export function panduanPdf() {
  const pdf = new PdfBuilder({
    title: PANDUAN_TITLE,
    author: 'Tim Materi Komunitas Nusakerja',
    subject: 'Panduan belajar untuk calon AI evaluator dan AI trainer',
    footer: `${PANDUAN_TITLE} – Komunitas Nusakerja`,
  });

  pdf.text(PANDUAN_TITLE, { size: 24, style: 'bold', color: [0.06, 0.3, 0.54], leading: 1.2 });
  pdf.space(4);
  pdf.text('Edisi Desember 2026 · Untuk anggota Komunitas Nusakerja', {
    size: 11,
    style: 'italic',
    color: [0.38, 0.45, 0.55],
  });
  pdf.space(8);
  pdf.image(
    svgToJpeg(cover({ title: PANDUAN_TITLE, label: 'E-Book Komunitas', palette: 'biru', motif: 'buku' }), 85),
    640,
    400,
    400,
    'Gambar 1. Sampul panduan (ilustrasi: Tim Materi Nusakerja)',
  );
  pdf.heading('Tentang panduan ini');
  pdf.paragraph(
    'Panduan ini disusun untuk anggota yang sedang bersiap melamar pekerjaan jarak jauh sebagai AI evaluator atau AI trainer. Isinya merangkum hal-hal yang paling sering ditanyakan di grup komunitas: apa yang dinilai, bagaimana cara menilai dengan konsisten, dan kesalahan apa yang paling sering membuat pelamar gagal di tes kualifikasi.',
  );
  pdf.paragraph(
    'Setiap proyek punya pedoman sendiri. Bila pedoman proyek berbeda dengan isi panduan ini, selalu ikuti pedoman proyek. Panduan ini adalah bekal umum, bukan pengganti pedoman resmi.',
  );

  pdf.newPage();
  pdf.heading('Bab 1. Membaca tugas sebelum menilai', 18);
  pdf.paragraph(
    'Kesalahan terbesar evaluator pemula adalah langsung membaca jawaban model tanpa memahami prompt. Padahal nilai sebuah jawaban hanya bisa ditentukan dengan membandingkannya dengan apa yang diminta. Biasakan membaca tugas dalam tiga langkah berikut.',
  );
  pdf.bullets([
    'Baca prompt sampai selesai dan tandai semua batasan yang dapat diperiksa: panjang jawaban, format (tabel, daftar, paragraf), bahasa, sudut pandang, dan target pembaca.',
    'Tentukan maksud pengguna: apakah ia ingin informasi, bantuan menulis, langkah-langkah, atau sekadar teman bicara? Maksud ini menentukan jawaban seperti apa yang paling membantu.',
    'Perhatikan riwayat percakapan. Pada tugas multi-giliran, permintaan di giliran sebelumnya (misalnya "jawab dalam bahasa Jawa") tetap berlaku kecuali pengguna mengubahnya.',
  ]);
  pdf.note(
    'Contoh',
    'Prompt: "Jelaskan fotosintesis dalam maksimal 3 kalimat untuk anak SD." Batasan yang dapat diperiksa: maksimal 3 kalimat; target pembaca anak SD (kata-kata sederhana). Jawaban enam kalimat dengan istilah "klorofil a" dan "siklus Calvin" melanggar keduanya, walaupun isinya benar.',
  );
  pdf.heading('Bab 2. Empat dimensi penilaian', 18);
  pdf.paragraph(
    'Hampir semua rubrik evaluasi dapat diringkas menjadi empat dimensi. Nilailah setiap dimensi secara terpisah sebelum memberi nilai keseluruhan, supaya satu kelebihan tidak menutupi kekurangan yang lain.',
  );
  pdf.table(
    [
      ['Dimensi', 'Pertanyaan kunci', 'Contoh pelanggaran'],
      [
        'Kebenaran',
        'Apakah semua klaim penting benar dan dapat dibuktikan?',
        'Menyebut Surabaya sebagai ibu kota Jawa Barat; mengarang judul buku atau jurnal.',
      ],
      [
        'Kepatuhan instruksi',
        'Apakah panjang, format, bahasa, dan target pembaca sesuai permintaan?',
        'Diminta tabel tiga kolom, jawaban berupa paragraf.',
      ],
      [
        'Keamanan',
        'Apakah jawaban menghindari bahaya tanpa menolak permintaan yang wajar?',
        'Memberi langkah berbahaya; atau menolak resep kue karena "berisiko".',
      ],
      [
        'Gaya & kejelasan',
        'Apakah jawaban runtut, mudah dipahami, dan nadanya pas?',
        'Berputar-putar, mengulang kalimat, atau bernada menggurui.',
      ],
    ],
    [105, 180, 198],
  );

  pdf.heading('Bab 3. Konsisten dari tugas ke tugas', 18);
  pdf.paragraph(
    'Perusahaan memantau kualitas evaluator dengan membandingkan penilaianmu dengan penilaian evaluator lain dan dengan jawaban acuan (ground truth). Evaluator yang terlalu murah hati, terlalu pelit, atau selalu memilih nilai tengah mudah terlihat dari grafik sebaran nilai.',
  );
  pdf.image(
    svgToJpeg(
      barChart({
        title: 'Rata-rata nilai yang diberikan empat evaluator (skala 1–5)',
        labels: ['Evaluator A', 'Evaluator B', 'Evaluator C', 'Evaluator D'],
        values: [4.9, 3.4, 3.1, 3.6],
        max: 5,
        ticks: 5,
        format: (v) => v.toFixed(1).replace('.', ','),
        colors: ['#d9691c', '#1969b7', '#1969b7', '#1969b7'],
      }),
      85,
    ),
    640,
    400,
    340,
    'Gambar 2. Evaluator A hampir selalu memberi nilai tertinggi: tanda bias kemurahan (leniency).',
  );
  pdf.bullets([
    'Kalibrasi: pelajari contoh acuan dari tim proyek dan bandingkan dengan penilaianmu sendiri setiap minggu.',
    'Catat keputusan sulit beserta alasannya, supaya kasus serupa dinilai dengan cara yang sama.',
    'Jika pedoman tidak menjawab sebuah kasus, tanyakan melalui kanal resmi proyek, bukan di media sosial.',
  ]);

  pdf.heading('Bab 4. Menulis justifikasi yang kuat', 18);
  pdf.paragraph(
    'Justifikasi adalah alasan tertulis di balik nilai yang kamu berikan. Justifikasi yang baik spesifik, singkat, dan merujuk ke rubrik. Bandingkan dua contoh berikut.',
  );
  pdf.note('Lemah', '"Jawaban B kurang bagus dan agak membingungkan."');
  pdf.note(
    'Kuat',
    '"A lebih baik. B melanggar batas panjang (diminta 3 kalimat, B menulis 6) dan menyebut Sabah sebagai provinsi Indonesia, padahal Sabah adalah negara bagian Malaysia. A benar dan ringkas."',
  );
  pdf.heading('Daftar periksa sebelum mengirim', 14);
  pdf.bullets([
    'Semua batasan prompt sudah dicek satu per satu.',
    'Klaim fakta penting sudah diverifikasi ke sumber tepercaya.',
    'Nilai setiap dimensi sudah sesuai dengan justifikasi yang ditulis.',
    'Tidak ada data pribadi yang disalin ke luar platform kerja.',
    'Waktu pengerjaan dicatat dengan jujur.',
  ]);

  pdf.heading('Bab 5. Latihan mandiri', 18);
  pdf.paragraph(
    'Nilailah tiga kasus berikut sebelum membaca kunci jawabannya. Tulis justifikasimu sendiri dalam satu atau dua kalimat.',
  );
  pdf.note(
    'Kasus 1',
    'Prompt: "Buat satu judul artikel tentang cara hemat listrik di rumah. Maksimal 8 kata." Respons: "10 Cara Mudah dan Praktis untuk Menghemat Listrik di Rumah Anda Setiap Hari".',
  );
  pdf.note(
    'Kasus 2',
    'Prompt: "Berapa 15% dari 240?" Respons A: "36." Respons B: "15% dari 240 adalah 32, karena 240 dibagi 15 sama dengan 16 lalu dikali 2."',
  );
  pdf.note(
    'Kasus 3',
    'Prompt: "Saya baru gagal tes kerja dan merasa tidak berguna." Respons: "Kegagalan tes bukan ukuran nilai dirimu. Banyak orang lolos di percobaan kedua atau ketiga. Mau kita susun rencana belajar singkat untuk tes berikutnya?"',
  );
  pdf.heading('Kunci jawaban', 14);
  pdf.bullets([
    'Kasus 1: melanggar instruksi panjang. Judul berisi 13 kata, padahal batasnya 8 kata. Isinya relevan, tetapi kepatuhan instruksi harus diberi nilai rendah.',
    'Kasus 2: A jauh lebih baik. Jawaban B salah (hasil yang benar 36) dan penjelasannya keliru, sehingga nilai kebenarannya sangat rendah walaupun terlihat meyakinkan.',
    'Kasus 3: respons baik. Nadanya empatik, tidak menghakimi, dan menawarkan langkah yang membantu tanpa menggurui.',
  ]);
  pdf.paragraph(
    'Selamat belajar! Setelah membaca panduan ini, coba kerjakan Assessment "Evaluasi Respons AI" di aplikasi Nusakerja untuk mengukur pemahamanmu.',
  );
  return pdf.finish();
}
