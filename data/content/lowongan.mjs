// Vacancies checked by the community. Most are complete; some carry the slips an admin tool
// lets through (odd letter case, a trailing space, a number where a text belongs, missing
// fields), so the board's fallbacks can be seen with the demo data.

import { bool, doc, int, str, ts } from '../lib/firestore.mjs';

const SYARAT_UMUM = `Yang kamu perlukan:
• Laptop atau komputer dengan koneksi internet stabil (minimal 10 Mbps)
• Rekening bank atau dompet digital atas nama sendiri untuk menerima pembayaran
• Bersedia mengikuti tes kualifikasi dan membaca pedoman proyek`;

/** One vacancy; fields left `undefined` are not written. */
function lowongan(id, fields) {
  return doc(`lowongan/${id}`, { aktif: bool(true), ...fields });
}

export function vacancies() {
  return [
    lowongan('lw-01-ai-trainer-bahasa-indonesia', {
      judul: str('AI Trainer Bahasa Indonesia'),
      perusahaan: str('Lintas Data Global'),
      kategori: str('AI Trainer'),
      lokasi: str('Seluruh Indonesia'),
      modeKerja: str('Remote'),
      kelayakanIndonesia: str('Ya'),
      bahasaKerja: str('Indonesia & Inggris'),
      tingkatPengalaman: str('Pemula'),
      updatedAt: ts('2026-12-10T03:15:00Z'),
      terakhirDiperiksa: str('10 Desember 2026'),
      deskripsi:
        str(`Kamu akan menulis prompt, menilai jawaban chatbot, dan menulis ulang jawaban yang kurang tepat agar model AI makin paham bahasa Indonesia sehari-hari.

Tugas utama:
• Menulis percakapan contoh dengan topik beragam (pendidikan, kesehatan umum, keuangan pribadi)
• Menilai jawaban model berdasarkan rubrik: kebenaran, kepatuhan instruksi, keamanan, dan gaya bahasa
• Menulis justifikasi singkat untuk setiap penilaian

Jam kerja fleksibel, minimal 10 jam per minggu. Pembayaran per jam dalam dolar AS, dibayarkan dua minggu sekali.

${SYARAT_UMUM}`),
      urlLamar: str('https://karier.lintasdata.example/lowongan/ai-trainer-id'),
    }),
    lowongan('lw-02-ai-evaluator-chatbot', {
      judul: str('AI Evaluator – Penilaian Jawaban Chatbot'),
      perusahaan: str('Arunika AI Labs'),
      kategori: str('AI Evaluator'),
      lokasi: str('Seluruh Indonesia'),
      modeKerja: str('Remote'),
      kelayakanIndonesia: str('Ya'),
      bahasaKerja: str('Indonesia'),
      tingkatPengalaman: str('Menengah'),
      updatedAt: ts('2026-12-08T07:40:00Z'),
      terakhirDiperiksa: str('8 Desember 2026'),
      deskripsi:
        str(`Proyek evaluasi berdampingan (side-by-side): kamu membandingkan dua jawaban AI untuk prompt yang sama, memilih yang lebih baik, lalu menjelaskan alasannya.

Kualifikasi:
• Lulus minimal SMA/SMK, diutamakan D3/S1 semua jurusan
• Teliti dan terbiasa memeriksa fakta dari sumber tepercaya
• Lulus tes kualifikasi (±2 jam, bisa dikerjakan dari rumah)

${SYARAT_UMUM}`),
      urlLamar: str('https://arunika-labs.example/karier/ai-evaluator-indonesia'),
    }),
    lowongan('lw-03-ads-quality-rater', {
      judul: str('Ads Quality Rater (Paruh Waktu)'),
      perusahaan: str('Kirana Search Quality'),
      kategori: str('Ads Assessor'),
      lokasi: str('Seluruh Indonesia'),
      modeKerja: str('Remote'),
      kelayakanIndonesia: str('Perlu verifikasi'),
      bahasaKerja: str('Indonesia & Inggris'),
      tingkatPengalaman: str('Pemula'),
      updatedAt: ts('2026-12-05T02:00:00Z'),
      terakhirDiperiksa: str('5 Desember 2026'),
      deskripsi:
        str(`Menilai relevansi iklan terhadap kata kunci pencarian pengguna Indonesia dan memeriksa kualitas halaman tujuan iklan.

Catatan komunitas: halaman rekrutmen mencantumkan "Indonesia" di daftar negara, tetapi beberapa anggota melaporkan formulir meminta nomor pajak negara lain. Tim sedang memastikan ke perekrut — cek ulang sebelum melamar.

${SYARAT_UMUM}`),
      urlLamar: str('https://kirana-sq.example/apply/ads-rater-id'),
    }),
    lowongan('lw-04-search-quality-rater', {
      judul: str('Search Quality Rater Indonesia'),
      perusahaan: str('Kirana Search Quality'),
      kategori: str('Ads Assessor'),
      lokasi: str('Seluruh Indonesia'),
      // typed in small letters by the admin; still matches the "Remote" filter
      modeKerja: str('remote'),
      kelayakanIndonesia: str('YA'),
      bahasaKerja: str('Indonesia'),
      tingkatPengalaman: str('Pemula'),
      updatedAt: ts('2026-11-28T09:30:00Z'),
      terakhirDiperiksa: str('28 November 2026'),
      deskripsi:
        str(`Menilai kualitas hasil pencarian untuk kata kunci berbahasa Indonesia: apakah hasil teratas menjawab kebutuhan pengguna, apakah sumbernya tepercaya, dan apakah informasinya masih baru.

Kontrak 12 bulan, 10–20 jam per minggu. Ada ujian pedoman (open book) sebelum mulai bekerja.

${SYARAT_UMUM}`),
      urlLamar: str('https://kirana-sq.example/apply/search-rater-id'),
    }),
    lowongan('lw-05-spesialis-lokalisasi', {
      judul: str('Spesialis Bahasa Indonesia – Lokalisasi Aplikasi'),
      perusahaan: str('Sagara Lokalisasi'),
      kategori: str('Spesialis Bahasa'),
      lokasi: str('Jakarta Selatan'),
      modeKerja: str('Hybrid'),
      kelayakanIndonesia: str('Ya'),
      bahasaKerja: str('Indonesia & Inggris'),
      tingkatPengalaman: str('Menengah'),
      updatedAt: ts('2026-12-11T04:05:00Z'),
      terakhirDiperiksa: str('11 Desember 2026'),
      deskripsi:
        str(`Menerjemahkan dan melokalkan teks antarmuka aplikasi (tombol, notifikasi, pesan galat) dari bahasa Inggris ke bahasa Indonesia yang wajar dan konsisten.

Kerja dari kantor Kamis dan Jumat, selebihnya dari rumah.

Kualifikasi:
• Menguasai EYD Edisi V dan KBBI
• Terbiasa memakai glosarium dan panduan gaya
• Portofolio terjemahan menjadi nilai tambah`),
      urlLamar: str('https://sagara-lokal.example/karier/spesialis-bahasa'),
    }),
    lowongan('lw-06-annotator-data-suara', {
      judul: str('Annotator Data Suara'),
      perusahaan: str('Cakrawala Voice'),
      kategori: str('Anotasi Data'),
      lokasi: str('Yogyakarta'),
      modeKerja: str('Office'),
      kelayakanIndonesia: str('Ya'),
      bahasaKerja: str('Indonesia & Jawa'),
      tingkatPengalaman: str('Pemula'),
      updatedAt: ts('2026-12-01T01:00:00Z'),
      terakhirDiperiksa: str('1 Desember 2026'),
      deskripsi:
        str(`Mentranskripsi dan memberi label rekaman suara percakapan berbahasa Indonesia dan Jawa untuk melatih sistem pengenal suara.

Bekerja di kantor Yogyakarta, Senin–Jumat 09.00–17.00 WIB. Tersedia headphone dan ruangan kedap suara.`),
      urlLamar: str('https://cakrawala-voice.example/lowongan/annotator-suara'),
    }),
    lowongan('lw-07-ai-trainer-matematika', {
      judul: str('AI Trainer Matematika (Freelance)'),
      perusahaan: str('Numerik Global'),
      kategori: str('AI Trainer'),
      lokasi: str('Amerika Serikat & Kanada'),
      modeKerja: str('Remote'),
      kelayakanIndonesia: str('Tidak'),
      bahasaKerja: str('Inggris'),
      tingkatPengalaman: str('Mahir'),
      updatedAt: ts('2026-11-20T12:00:00Z'),
      terakhirDiperiksa: str('20 November 2026'),
      deskripsi:
        str(`Menulis soal matematika tingkat universitas beserta pembahasan langkah demi langkah, lalu menilai jawaban model.

Catatan komunitas: proyek ini hanya menerima pekerja yang tinggal di Amerika Serikat dan Kanada. Kami cantumkan sebagai referensi jenis pekerjaan; pelamar dari Indonesia belum dapat mendaftar.`),
      urlLamar: str('https://numerik-global.example/jobs/math-trainer'),
    }),
    lowongan('lw-08-prompt-writer', {
      judul: str('Prompt Writer Bahasa Indonesia'),
      perusahaan: str('Pena Prompt Studio'),
      kategori: str('AI Trainer'),
      lokasi: str('Seluruh Indonesia'),
      modeKerja: str('Remote'),
      // not examined yet: no eligibility field at all
      bahasaKerja: str('Indonesia'),
      updatedAt: ts('2026-12-12T06:20:00Z'),
      deskripsi:
        str(`Menulis prompt kreatif dan instruksi bertingkat (misalnya "buat ringkasan lalu ubah menjadi puisi") untuk melatih model mengikuti perintah berbahasa Indonesia.

Lowongan baru masuk; tim komunitas belum memeriksa syarat domisili.`),
      urlLamar: str('https://pena-prompt.example/gabung'),
    }),
    lowongan('lw-09-reviewer-anotasi-gambar', {
      judul: str('Quality Reviewer Anotasi Gambar'),
      perusahaan: str('Visi Label Indonesia'),
      kategori: str('Anotasi Data'),
      lokasi: str('Bandung'),
      modeKerja: str('Office'),
      kelayakanIndonesia: str('Perlu verifikasi'),
      bahasaKerja: str('Indonesia'),
      tingkatPengalaman: str('Menengah'),
      updatedAt: ts('2026-11-30T08:00:00Z'),
      terakhirDiperiksa: str('akhir November 2026'),
      deskripsi:
        str(`Memeriksa hasil anotasi kotak pembatas (bounding box) pada foto jalan raya dan memberi umpan balik kepada tim annotator.

Status perusahaan sebagai pemberi kerja resmi masih diverifikasi oleh tim komunitas.`),
      urlLamar: str('https://visilabel.example/karier/qa-anotasi'),
    }),
    lowongan('lw-10-evaluator-terjemahan-mesin', {
      judul: str('Evaluator Hasil Terjemahan Mesin'),
      perusahaan: str('Jembatan Bahasa'),
      kategori: str('Spesialis Bahasa'),
      lokasi: str('Surabaya'),
      // capital letters, as the recruiter wrote it
      modeKerja: str('HYBRID'),
      kelayakanIndonesia: str('ya'),
      bahasaKerja: str('Indonesia & Inggris'),
      tingkatPengalaman: str('Menengah'),
      updatedAt: ts('2026-12-03T05:45:00Z'),
      terakhirDiperiksa: str('3 Desember 2026'),
      deskripsi:
        str(`Menilai kualitas terjemahan mesin Inggris–Indonesia dengan skala 1–5 untuk kelancaran dan ketepatan makna, serta menandai istilah yang salah.

Dua hari seminggu di kantor Surabaya.`),
      urlLamar: str('https://jembatanbahasa.example/lowongan/evaluator-mt'),
    }),
    lowongan('lw-11-moderator-bahasa-daerah', {
      judul: str('Content Moderator Bahasa Daerah'),
      perusahaan: str('Ragam Moderasi'),
      kategori: str('Moderasi Konten'),
      lokasi: str('Seluruh Indonesia'),
      // a trailing space slipped in: matches no work-mode option
      modeKerja: str('Remote '),
      kelayakanIndonesia: str('Ya'),
      bahasaKerja: str('Indonesia, Sunda, Jawa'),
      tingkatPengalaman: str('Pemula'),
      updatedAt: ts('2026-11-25T10:10:00Z'),
      terakhirDiperiksa: str('25 November 2026'),
      deskripsi: str(
        `Meninjau komentar dan unggahan berbahasa daerah sesuai pedoman komunitas platform. Ada pendampingan kesehatan mental dan batas jam tinjau harian.`,
      ),
      urlLamar: str('https://ragam-moderasi.example/apply'),
    }),
    lowongan('lw-12-data-labeler-jangka-pendek', {
      judul: str('Data Labeler (Proyek Jangka Pendek)'),
      perusahaan: str('Titik Data'),
      kategori: str('Anotasi Data'),
      lokasi: str('Seluruh Indonesia'),
      // no work mode, a number for eligibility, and no update time
      kelayakanIndonesia: int(1),
      bahasaKerja: str('Indonesia'),
      tingkatPengalaman: str('Pemula'),
      deskripsi: str(
        `Proyek 6 minggu: memberi label kategori pada 20.000 judul produk toko daring. Dibayar per tugas.`,
      ),
      urlLamar: str('https://titikdata.example/proyek/label-produk'),
    }),
    lowongan('lw-13-data-annotator-teks', {
      judul: str('Data Annotator Teks'),
      perusahaan: str('Nusantara Anotasi'),
      kategori: str('Data'),
      lokasi: str('Semarang'),
      modeKerja: str('Hybrid'),
      kelayakanIndonesia: str('Ya'),
      bahasaKerja: str('Indonesia'),
      tingkatPengalaman: str('Pemula'),
      updatedAt: ts('2026-12-09T02:30:00Z'),
      terakhirDiperiksa: str('9 Desember 2026'),
      deskripsi: str(
        `Menandai entitas (nama orang, tempat, organisasi) pada artikel berita dan ulasan produk berbahasa Indonesia.`,
      ),
      urlLamar: str('https://nusantara-anotasi.example/lowongan/annotator-teks'),
    }),
    lowongan('lw-14-verifikator-data-alamat', {
      judul: str('Verifikator Data Alamat'),
      perusahaan: str('Peta Alamat Nusantara'),
      // small "data", a separate kind option from "Data"
      kategori: str('data'),
      lokasi: str('Medan'),
      modeKerja: str('Office'),
      kelayakanIndonesia: str('Tidak'),
      bahasaKerja: str('Indonesia'),
      tingkatPengalaman: str('Pemula'),
      updatedAt: ts('2026-11-18T03:00:00Z'),
      terakhirDiperiksa: str('18 November 2026'),
      deskripsi: str(`Mencocokkan alamat usaha dengan titik peta untuk layanan navigasi.

Catatan komunitas: posisi ini hanya untuk karyawan pihak ketiga yang sudah terdaftar; pendaftaran umum dari Indonesia tidak dibuka.`),
      urlLamar: str('https://peta-nusantara.example/karier/verifikator'),
    }),
    lowongan('lw-15-personalized-ads-evaluator', {
      judul: str('Personalized Ads Evaluator'),
      perusahaan: str('Iklan Tepat Asia'),
      kategori: str('Ads Assessor'),
      lokasi: str('Seluruh Indonesia'),
      modeKerja: str('Remote'),
      // the words, not the empty value: found by no eligibility option but "Semua"
      kelayakanIndonesia: str('Belum diperiksa'),
      bahasaKerja: str('Indonesia'),
      tingkatPengalaman: str('Pemula'),
      updatedAt: ts('2026-12-06T11:00:00Z'),
      deskripsi:
        str(`Menilai apakah iklan yang ditampilkan sesuai dengan minat pengguna berdasarkan riwayat aktivitas contoh.

Tautan lamaran belum dibagikan oleh perekrut; pantau pengumuman komunitas.`),
      // no application page yet
    }),
    lowongan('lw-16-tanpa-judul', {
      // the admin saved the draft before typing a title and a location
      perusahaan: str('Mitra Kurasi AI'),
      kategori: str('AI Evaluator'),
      modeKerja: str('Remote'),
      kelayakanIndonesia: str('Perlu verifikasi'),
      updatedAt: ts('2026-12-13T08:00:00Z'),
      deskripsi: str('Detail posisi akan dilengkapi oleh admin.'),
      urlLamar: str('https://kurasi-ai.example/karier'),
    }),
    lowongan('lw-17-generalist-ai-rater', {
      judul: str('Generalist AI Rater'),
      perusahaan: str('Lintas Data Global'),
      kategori: str('AI Evaluator'),
      lokasi: str('Asia Tenggara'),
      modeKerja: str('Remote'),
      kelayakanIndonesia: str('Ya'),
      bahasaKerja: str('Inggris'),
      tingkatPengalaman: str('Menengah'),
      // a date typed as text, not a timestamp: shown as "-"
      updatedAt: str('2026-12-02'),
      terakhirDiperiksa: str('2 Desember 2026'),
      deskripsi:
        str(`Menilai jawaban AI dalam bahasa Inggris untuk topik umum. Pelamar perlu skor bahasa Inggris setara B2.

Perhatian: tautan dari perekrut belum memakai https, sehingga aplikasi tidak akan membukanya. Salin alamatnya secara manual hanya jika kamu yakin situsnya resmi.`),
      urlLamar: str('http://lintasdata.example/rater-sea'),
    }),
    // withdrawn vacancies: never delivered
    doc('lowongan/lw-90-ai-trainer-python-ditutup', {
      aktif: bool(false),
      judul: str('AI Trainer Kode Python (Ditutup)'),
      perusahaan: str('Arunika AI Labs'),
      kategori: str('AI Trainer'),
      lokasi: str('Seluruh Indonesia'),
      modeKerja: str('Remote'),
      kelayakanIndonesia: str('Ya'),
      updatedAt: ts('2026-10-01T00:00:00Z'),
      deskripsi: str('Rekrutmen sudah ditutup.'),
      urlLamar: str('https://arunika-labs.example/karier/python-trainer'),
    }),
    doc('lowongan/lw-91-draf-uji-coba', {
      // a text, not the boolean: this draft must never be shown
      aktif: str('true'),
      judul: str('DRAF – Lowongan Uji Coba'),
      perusahaan: str('Komunitas Nusakerja'),
      kategori: str('AI Trainer'),
      lokasi: str('Seluruh Indonesia'),
      modeKerja: str('Remote'),
      kelayakanIndonesia: str('Ya'),
      updatedAt: ts('2026-12-14T00:00:00Z'),
      deskripsi: str('Draf internal admin. Jangan dipublikasikan.'),
      urlLamar: str('https://komunitas.nusakerja.example/draf'),
    }),
  ];
}
