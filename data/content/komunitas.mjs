// Help entries, contacts, announcements and planned features of the community.

import { bool, doc, str, ts } from '../lib/firestore.mjs';

export function helpEntries() {
  const entry = (id, judul, isi, aktif = true) =>
    doc(`bantuan/${id}`, { aktif: bool(aktif), judul: str(judul), isi: str(isi) });
  return [
    entry(
      'bt-01-mengerjakan-assessment',
      'Bagaimana cara mengerjakan Assessment?',
      `Buka menu "Assessment", pilih salah satu assessment, lalu tekan "Mulai / Lanjutkan Ujian".
Jawabanmu tersimpan otomatis. Jika aplikasi tertutup di tengah ujian, buka kembali aplikasi dan login: ujianmu akan dilanjutkan selama waktunya belum habis.
Tekan "Selesaikan Ujian" jika sudah selesai. Nilai kelulusan ditampilkan langsung setelah ujian dikirim.`,
    ),
    entry(
      'bt-02-batas-percobaan',
      'Kenapa Assessment hanya bisa dikerjakan 3 kali sehari?',
      `Batas ini dibuat agar kamu punya waktu mempelajari materi di antara percobaan, bukan sekadar menghafal soal.
Hitungan harian direset setiap pukul 00.00 WIB. Soal diambil acak dari bank soal, jadi setiap percobaan bisa berbeda.`,
    ),
    entry(
      'bt-03-arti-kelayakan',
      'Apa arti "Pelamar Indonesia: Perlu verifikasi" pada lowongan?',
      `Tim komunitas memeriksa apakah pelamar yang tinggal di Indonesia bisa mendaftar.
• Ya: perekrut menerima pelamar dari Indonesia.
• Tidak: lowongan hanya untuk negara tertentu; dicantumkan sebagai referensi.
• Perlu verifikasi: informasinya belum pasti; baca catatan di detail lowongan.
• Belum diperiksa: lowongan baru yang belum sempat kami periksa.
Status ini bukan jaminan diterima bekerja.`,
    ),
    entry(
      'bt-04-lupa-kata-sandi',
      'Saya lupa kata sandi. Apa yang harus dilakukan?',
      `Di halaman masuk, tekan "Lupa kata sandi?", masukkan e-mail yang kamu pakai saat mendaftar, lalu buka tautan di e-mail yang kami kirim.
Admin tidak pernah menanyakan kata sandimu. Jangan bagikan kata sandi atau kode OTP kepada siapa pun, termasuk yang mengaku sebagai admin.`,
    ),
    entry(
      'bt-05-membaca-ebook',
      'E-book PDF tidak terbuka. Bagaimana solusinya?',
      `E-book PDF dimuat dari server komunitas setiap kali dibuka, jadi pastikan koneksi internet stabil.
Jika muncul pesan "PDF belum lengkap di database. Hubungi Admin.", berarti file sedang diperbarui. Coba lagi beberapa saat kemudian atau kabari admin melalui Chat Bantuan di bawah.`,
    ),
    entry(
      'bt-06-jaminan-kerja',
      'Apakah Nusakerja menjamin saya diterima bekerja?',
      `Tidak. Nusakerja adalah komunitas belajar. Kami membantu kamu bersiap dan menyaring lowongan, tetapi keputusan penerimaan sepenuhnya ada di perusahaan perekrut.
Waspadai pihak yang meminta bayaran dengan janji pasti diterima.`,
    ),
    entry('bt-90-draf', 'Draf: Cara bergabung dengan kelas mentoring', 'Masih disusun.', false),
  ];
}

export function contacts() {
  const contact = (id, judul, url, aktif = true) =>
    doc(`kontak/${id}`, { aktif: bool(aktif), judul: str(judul), url: str(url) });
  return [
    contact(
      'kt-01-grup-whatsapp',
      'Grup WhatsApp Komunitas',
      'https://komunitas.nusakerja.example/grup-whatsapp',
    ),
    contact('kt-02-instagram', 'Instagram @nusakerja', 'https://komunitas.nusakerja.example/instagram'),
    contact(
      'kt-03-email-admin',
      'E-mail Admin (admin@nusakerja.example)',
      'https://komunitas.nusakerja.example/kontak-email',
    ),
    contact('kt-04-situs-komunitas', 'Situs Komunitas Nusakerja', 'https://komunitas.nusakerja.example/'),
    contact(
      'kt-90-telegram-lama',
      'Kanal Telegram (tidak aktif)',
      'https://komunitas.nusakerja.example/telegram',
      false,
    ),
  ];
}

export function announcements() {
  const announcement = (id, fields) => doc(`pengumuman/${id}`, { aktif: bool(true), ...fields });
  return [
    announcement('pg-04-kelas-ads-assessor', {
      judul: str('Kelas Online: Persiapan Tes Ads Assessor'),
      isi: str(`Kelas gratis via Zoom pada Sabtu, 28 November 2026 pukul 19.30 WIB. Materi: membaca pedoman, latihan soal relevansi iklan, dan tanya jawab dengan anggota yang sudah lolos.
Tautan Zoom dibagikan di grup WhatsApp komunitas sehari sebelumnya.`),
      updatedAt: ts('2026-11-20T08:00:00Z'),
    }),
    announcement('pg-03-assessment-baru', {
      judul: str('Assessment baru: Bahasa Indonesia Kilat'),
      isi: str(
        `Uji kecepatan dan ketelitian berbahasa dalam 2 menit! Assessment "Bahasa Indonesia Kilat" berisi 10 soal acak tentang ejaan, kata baku, dan lokalisasi antarmuka. Cocok untuk pemanasan sebelum tes Spesialis Bahasa.`,
      ),
      updatedAt: ts('2026-12-01T02:00:00Z'),
    }),
    announcement('pg-02-waspada-penipuan', {
      judul: str('Waspada penipuan lowongan AI trainer'),
      isi: str(
        `Beberapa anggota melaporkan pesan WhatsApp dari "perekrut" yang meminta biaya pendaftaran Rp250.000 dan foto KTP untuk proyek AI trainer. Perusahaan resmi tidak pernah meminta biaya. Jika kamu menerima pesan serupa, jangan transfer apa pun dan laporkan ke admin melalui Chat Bantuan.`,
      ),
      updatedAt: ts('2026-12-10T05:30:00Z'),
    }),
    announcement('pg-01-ebook-panduan', {
      judul: str('E-book baru di Perpustakaan'),
      isi: str(
        `"Panduan Praktis Evaluasi Respons AI" kini bisa dibaca langsung di aplikasi, tanpa perlu membuka Google Drive. Buka menu Perpustakaan untuk mulai membaca.`,
      ),
      updatedAt: ts('2026-12-14T03:00:00Z'),
    }),
    // the admin forgot the time: listed after all announcements that have one
    announcement('pg-05-jam-layanan', {
      judul: str('Jam layanan admin'),
      isi: str(
        'Admin membalas chat setiap hari pukul 09.00–21.00 WIB, termasuk akhir pekan. Pesan di luar jam layanan dibalas keesokan harinya.',
      ),
    }),
    doc('pengumuman/pg-90-libur-admin', {
      aktif: bool(false),
      judul: str('Libur admin 1 Oktober'),
      isi: str('Pengumuman lama.'),
      updatedAt: ts('2026-10-01T00:00:00Z'),
    }),
  ];
}

export function plannedFeatures() {
  const feature = (id, judul, deskripsi, aktif = true) =>
    doc(`rencanaFitur/${id}`, { aktif: bool(aktif), judul: str(judul), deskripsi: str(deskripsi) });
  return [
    feature(
      'rf-01-interview-ai',
      'Interview Call dengan AI Agent',
      'Latihan wawancara kerja berbahasa Inggris dan Indonesia dengan suara AI, lengkap dengan umpan balik.',
    ),
    feature(
      'rf-02-kelas-mentoring',
      'Kelas Mentoring Terjadwal',
      'Daftar kelas kecil bersama mentor yang sudah bekerja sebagai AI evaluator, langsung dari aplikasi.',
    ),
    feature(
      'rf-03-pengingat-lamaran',
      'Pengingat Tindak Lanjut Lamaran',
      'Notifikasi otomatis ketika lamaran di Pelacak belum ada kabar lebih dari 14 hari.',
    ),
    // hidden by the view: names of simulations are filtered out
    feature(
      'rf-04-simulasi-proyek',
      'Simulasi Proyek Nyata',
      'Tugas latihan yang meniru proyek sungguhan dengan pedoman lengkap.',
    ),
    feature(
      'rf-05-aplikasi-seluler',
      'Android & iOS',
      'Aplikasi Nusakerja untuk ponsel, agar bisa belajar di mana saja.',
    ),
    feature('rf-90-forum', 'Forum Diskusi', 'Ditunda.', false),
  ];
}
