// Question bank of the quick assessment "Bahasa Indonesia Kilat": spelling (EYD Edisi V),
// standard words, effective sentences and the localisation of app texts.

import { phoneMockup, rect, svg, text } from '../lib/svg.mjs';
import { bank, question } from './question.mjs';

const pictures = {
  dialog: () =>
    svg(
      640,
      340,
      `<rect width="640" height="340" fill="#000000" opacity="0.35"/>` +
        rect(120, 50, 400, 240, { fill: '#ffffff', radius: 16 }) +
        text(320, 110, 'Hapus File?', { size: 24, weight: 'bold', anchor: 'middle' }) +
        text(320, 150, 'File "laporan-mingguan.pdf" akan dihapus', {
          size: 15,
          anchor: 'middle',
          fill: '#3d4b5c',
        }) +
        text(320, 174, 'secara permanen.', { size: 15, anchor: 'middle', fill: '#3d4b5c' }) +
        rect(150, 215, 160, 48, { fill: '#ffffff', stroke: '#9fb3c8', radius: 10, strokeWidth: 2 }) +
        text(230, 246, 'Cancel', { size: 17, anchor: 'middle' }) +
        rect(330, 215, 160, 48, { fill: '#c23a63', radius: 10 }) +
        text(410, 246, 'Hapus', { size: 17, anchor: 'middle', fill: '#ffffff', weight: 'bold' }),
      '#dfe6ee',
    ),
  notifikasi: () =>
    phoneMockup(
      rect(0, 0, 320, 560, { fill: '#eef3f8' }) +
        text(160, 40, '09.41', { size: 15, anchor: 'middle', weight: 'bold' }) +
        rect(14, 70, 292, 120, { fill: '#ffffff', radius: 16 }) +
        rect(28, 84, 28, 28, { fill: '#1969b7', radius: 7 }) +
        text(66, 104, 'Nusakerja · sekarang', { size: 13, fill: '#61748c' }) +
        text(28, 136, 'Selamat! Anda di undang ke', { size: 15, weight: 'bold' }) +
        text(28, 158, 'webinar Persiapan Kerja Remote.', { size: 15 }) +
        text(28, 178, 'Ketuk untuk melihat jadwal.', { size: 13, fill: '#61748c' }),
    ),
  terpotong: () =>
    phoneMockup(
      text(20, 40, 'Akun', { size: 22, weight: 'bold' }) +
        ['Profil Saya', 'Notifikasi', 'Bahasa']
          .map(
            (label, i) =>
              rect(16, 70 + i * 64, 288, 52, { fill: '#f4f8fc', radius: 10 }) +
              text(32, 102 + i * 64, label, { size: 16 }),
          )
          .join('') +
        rect(16, 290, 196, 52, { fill: '#1969b7', radius: 10 }) +
        text(28, 322, 'Pengaturan Priv…', { size: 16, fill: '#ffffff', weight: 'bold' }) +
        text(20, 380, 'Teks asli (Inggris): "Privacy Settings"', { size: 13, fill: '#61748c' }),
    ),
  struk: () =>
    svg(
      420,
      460,
      rect(60, 20, 300, 420, { fill: '#ffffff', stroke: '#c9d9e8' }) +
        text(210, 70, 'TOKO SERBA ADA', { size: 20, weight: 'bold', anchor: 'middle' }) +
        text(210, 95, 'Jl. Merdeka No. 10, Bandung', { size: 13, anchor: 'middle', fill: '#61748c' }) +
        `<line x1="80" y1="115" x2="340" y2="115" stroke="#9fb3c8" stroke-dasharray="6 4"/>` +
        [
          ['Buku tulis (5)', '45,000'],
          ['Pena hitam (10)', '35,000'],
          ['Map plastik (7)', '70,000'],
        ]
          .map(
            ([item, price], i) =>
              text(80, 150 + i * 34, item, { size: 15 }) +
              text(340, 150 + i * 34, price, { size: 15, anchor: 'end' }),
          )
          .join('') +
        `<line x1="80" y1="260" x2="340" y2="260" stroke="#9fb3c8" stroke-dasharray="6 4"/>` +
        text(80, 300, 'Total:', { size: 19, weight: 'bold' }) +
        text(340, 300, 'Rp. 150,000', { size: 19, weight: 'bold', anchor: 'end' }) +
        text(210, 380, 'Terima kasih atas kunjungan Anda', { size: 13, anchor: 'middle', fill: '#61748c' }),
      '#eef3f8',
    ),
  jadwal: () =>
    phoneMockup(
      rect(0, 0, 320, 150, { fill: '#0f4c8a' }) +
        text(20, 50, 'Webinar Komunitas', { size: 14, fill: '#c7e2ff' }) +
        text(20, 84, 'Lolos Tes AI Evaluator', { size: 20, fill: '#ffffff', weight: 'bold' }) +
        text(20, 190, 'Jadwal', { size: 14, fill: '#61748c', weight: 'bold' }) +
        text(20, 220, 'Desember 15, 2026 · 7:00 PM', { size: 17 }) +
        text(20, 270, 'Tempat', { size: 14, fill: '#61748c', weight: 'bold' }) +
        text(20, 300, 'Zoom (tautan dikirim via e-mail)', { size: 16 }) +
        rect(20, 470, 280, 50, { fill: '#1969b7', radius: 25 }) +
        text(160, 502, 'Daftar Sekarang', { size: 17, fill: '#ffffff', anchor: 'middle', weight: 'bold' }),
    ),
};

const baku = 'Manakah kata yang baku menurut KBBI?';

export function bahasaBank() {
  return bank('bahasa-indonesia-kilat', [
    question('bi-01', 'Manakah penulisan yang benar?', [
      'Dokumen itu ada di meja kerja.',
      'Dokumen itu ada dimeja kerja.',
      'Dokumen itu ada di-meja kerja.',
      'Dokumen itu ada Di meja kerja.',
    ]),
    question('bi-02', 'Manakah penulisan yang benar?', [
      'Peserta diundang ke acara pelatihan.',
      'Peserta di undang ke acara pelatihan.',
      'Peserta diundang keacara pelatihan.',
      'Peserta di-undang ke acara pelatihan.',
    ]),
    question('bi-03', baku, ['apotek', 'nasehat', 'resiko', 'praktek']),
    question('bi-04', baku, ['nasihat', 'apotik', 'karir', 'jadual']),
    question('bi-05', baku, ['risiko', 'analisa', 'sistim', 'kwalitas']),
    question('bi-06', baku, ['praktik', 'aktifitas', 'ijin', 'silahkan']),
    question('bi-07', baku, ['karier', 'obyek', 'antri', 'sekedar']),
    question('bi-08', baku, ['jadwal', 'kwitansi', 'hakekat', 'merubah']),
    question('bi-09', baku, ['analisis', 'standarisasi', 'efektifitas', 'tehnik']),
    question('bi-10', baku, ['sistem', 'jaman', 'propinsi', 'Nopember']),
    question('bi-11', baku, ['kualitas', 'frekwensi', 'ekstrim', 'kwartal']),
    question('bi-12', baku, ['aktivitas', 'kreatifitas', 'produktifitas', 'sensitifitas']),
    question('bi-13', 'Manakah kalimat ajakan yang ditulis dengan kata baku?', [
      'Silakan masuk dan isi daftar hadir.',
      'Silahkan masuk dan isi daftar hadir.',
      'Silahkan masuk dan isi daftar hadir!!',
      'Silakan-lah masuk dan isi daftar hadir.',
    ]),
    question('bi-14', baku, ['izin', 'hutang', 'sholat', "do'a"]),
    question('bi-15', baku, ['objek', 'subyek', 'obyektif', 'projek']),
    question('bi-16', 'Bentuk baku kata dasar "ubah" yang mendapat awalan me- adalah…', [
      'mengubah',
      'merubah',
      'mengrubah',
      'meubah',
    ]),
    question('bi-17', 'Bentuk baku kata dasar "sapu" yang mendapat awalan me- adalah…', [
      'menyapu',
      'mensapu',
      'memsapu',
      'mesapu',
    ]),
    question('bi-18', 'Bentuk baku kata dasar "produksi" yang mendapat awalan me- adalah…', [
      'memproduksi',
      'memroduksi',
      'meproduksi',
      'mengproduksi',
    ]),
    question('bi-19', 'Manakah penulisan huruf kapital yang benar?', [
      'Kami tiba di Jakarta pada hari Senin.',
      'Kami tiba di jakarta pada hari senin.',
      'Kami tiba di Jakarta pada Hari Senin.',
      'kami tiba di Jakarta pada hari Senin.',
    ]),
    question('bi-20', 'Manakah penulisan nama geografi yang benar?', [
      'Kami berlibur ke Danau Toba.',
      'Kami berlibur ke danau Toba.',
      'Kami berlibur ke Danau toba.',
      'Kami Berlibur ke Danau Toba.',
    ]),
    question('bi-21', 'Manakah kalimat yang penulisan bilangannya sesuai kaidah?', [
      'Lima belas peserta hadir tepat waktu.',
      '15 peserta hadir tepat waktu.',
      'Lima-belas peserta hadir tepat waktu.',
      '15 (lima belas) peserta hadir tepat waktu.',
    ]),
    question('bi-22', 'Penulisan jumlah uang yang benar adalah…', [
      'Rp150.000',
      'Rp. 150.000',
      'Rp 150,000',
      'RP150.000',
    ]),
    question('bi-23', 'Penulisan tanggal dalam surat resmi yang sesuai kaidah adalah…', [
      '15 Desember 2026',
      'Desember 15, 2026',
      '15 desember 2026',
      '15th Desember 2026',
    ]),
    question('bi-24', 'Manakah penulisan yang benar?', [
      'Ia pergi ke luar negeri tahun lalu.',
      'Ia pergi keluar negeri tahun lalu.',
      'Ia pergi ke-luar negeri tahun lalu.',
      'Ia pergi keluar-negeri tahun lalu.',
    ]),
    question('bi-25', 'Manakah penulisan partikel "pun" yang benar?', [
      'Apa pun yang terjadi, kami tetap berangkat.',
      'Apapun yang terjadi, kami tetap berangkat.',
      'Apa-pun yang terjadi, kami tetap berangkat.',
      'Apa pun, yang terjadi kami tetap berangkat.',
    ]),
    question('bi-26', 'Manakah kata yang penulisannya sudah benar?', [
      'walaupun',
      'meski pun',
      'kalau pun',
      'bagaimana pun',
    ]),
    question('bi-27', 'Manakah kalimat yang tidak mengandung pemborosan kata?', [
      'Hadirin dimohon berdiri.',
      'Para hadirin dimohon berdiri.',
      'Para hadirin-hadirin dimohon berdiri.',
      'Hadirin sekalian semua dimohon berdiri.',
    ]),
    question('bi-28', 'Ungkapan "naik ke atas" mengandung pemborosan kata. Perbaikan yang tepat adalah…', [
      'naik',
      'naik ke atas lagi',
      'menaik ke atas',
      'naik keatas',
    ]),
    question('bi-29', 'Manakah kalimat yang memakai kata penghubung dengan tepat?', [
      'Meskipun hujan, kami tetap berangkat.',
      'Meskipun hujan, tetapi kami tetap berangkat.',
      'Walaupun hujan, namun kami tetap berangkat.',
      'Meskipun hujan tetapi, kami tetap berangkat.',
    ]),
    question('bi-30', 'Manakah kalimat yang paling tepat?', [
      'Ini rumah tempat saya dibesarkan.',
      'Ini rumah di mana saya dibesarkan.',
      'Ini rumah dimana saya dibesarkan.',
      'Ini rumah yang mana saya dibesarkan.',
    ]),
    question(
      'bi-31',
      'Terjemahan yang paling tepat untuk label formulir "Please enter your password" adalah…',
      [
        'Masukkan kata sandi Anda',
        'Tolong masuk kata sandimu',
        'Silahkan memasukan password Anda',
        'Harap untuk masukkan kata sandi',
      ],
    ),
    question('bi-32', 'Terjemahan yang paling tepat untuk tombol "Sign up" pada aplikasi adalah…', [
      'Daftar',
      'Tanda tangan ke atas',
      'Masuk',
      'Tanda tangani',
    ]),
    question('bi-33', 'Terjemahan yang paling tepat untuk tombol "Cancel" pada kotak dialog adalah…', [
      'Batal',
      'Kanselkan',
      'Hapus',
      'Tutup akun',
    ]),
    question(
      'bi-34',
      'Dalam satu layar aplikasi muncul teks "Anda belum masuk" dan "Yuk, lengkapi profilmu!". Apa masalahnya?',
      [
        'Sapaan tidak konsisten: "Anda" bercampur dengan "-mu"',
        'Kata "yuk" salah ejaan',
        'Tanda seru tidak boleh dipakai di aplikasi',
        'Tidak ada masalah',
      ],
    ),
    question('bi-35', 'Manakah teks notifikasi aplikasi perbankan yang registernya paling sesuai?', [
      'Transaksi Anda berhasil. Simpan bukti ini sebagai referensi.',
      'Yeay, transaksi kamu sukses, bro!',
      'Transaksinya udah beres ya, kak.',
      'TRANSAKSI BERHASIL!!!',
    ]),
    question('bi-36', 'Padanan bahasa Indonesia untuk "download" adalah…', [
      'unduh',
      'unggah',
      'muat turun',
      'ambil alih',
    ]),
    question('bi-37', 'Padanan bahasa Indonesia untuk "upload" adalah…', [
      'unggah',
      'unduh',
      'muat naik',
      'angkat',
    ]),
    question('bi-38', 'Padanan bahasa Indonesia untuk "feedback" adalah…', [
      'umpan balik',
      'balasan otomatis',
      'catatan kaki',
      'tanda terima',
    ]),
    question('bi-39', 'Padanan bahasa Indonesia untuk "deadline" dalam dokumen resmi adalah…', [
      'tenggat',
      'garis mati',
      'batas akhir pekan',
      'tanggal lahir',
    ]),
    question('bi-40', 'Manakah penggunaan tanda koma yang benar?', [
      'Saya membeli kertas, pena, dan tinta.',
      'Saya membeli kertas pena dan tinta.',
      'Saya membeli, kertas, pena, dan tinta.',
      'Saya membeli kertas, pena, dan, tinta.',
    ]),
    question('bi-41', 'Singkatan "dan lain-lain" yang benar adalah…', ['dll.', 'd.l.l', 'dll', 'dl.l.']),
    question('bi-42', 'Penulisan kata ulang yang benar adalah…', [
      'anak-anak',
      'anak2',
      'anak anak',
      'anak"',
    ]),
    question('bi-43', 'Manakah kalimat yang memakai kata baku?', [
      'Ini sekadar saran.',
      'Ini sekedar saran.',
      'Ini se-kadar saran.',
      'Ini sekedar-saran.',
    ]),
    question('bi-44', 'Manakah penulisan yang benar?', [
      'Ke mana kamu akan pergi?',
      'Kemana kamu akan pergi?',
      'Ke-mana kamu akan pergi?',
      'Kemana-mana kamu akan pergi?',
    ]),
    question(
      'bi-45',
      'Perhatikan kotak dialog pada gambar. Apa kesalahan lokalisasinya?',
      [
        'Tombol "Cancel" belum diterjemahkan; seharusnya "Batal"',
        'Kata "Hapus" seharusnya "Delete"',
        'Judul dialog seharusnya huruf kecil semua',
        'Tidak ada kesalahan',
      ],
      pictures.dialog(),
    ),
    question(
      'bi-46',
      'Perhatikan notifikasi pada gambar. Bagian mana yang salah penulisannya?',
      [
        '"di undang", seharusnya "diundang"',
        '"Selamat!", seharusnya "selamat!"',
        '"webinar", seharusnya "web-inar"',
        '"Ketuk", seharusnya "Klik"',
      ],
      pictures.notifikasi(),
    ),
    question(
      'bi-47',
      'Perhatikan tombol biru pada gambar. Apa masalah lokalisasinya?',
      [
        'Teks terpotong karena terjemahan lebih panjang dari ruang tombol',
        'Warna tombol salah',
        '"Pengaturan" bukan kata baku',
        'Tidak ada masalah',
      ],
      pictures.terpotong(),
    ),
    question(
      'bi-48',
      'Perhatikan struk pada gambar. Penulisan total belanja yang sesuai kaidah bahasa Indonesia adalah…',
      ['Rp150.000', 'Rp. 150,000', 'Rp 150,000.00', 'IDR150,000'],
      pictures.struk(),
    ),
    question(
      'bi-49',
      'Perhatikan jadwal pada gambar. Penulisan waktu yang sesuai kaidah bahasa Indonesia adalah…',
      [
        '15 Desember 2026 pukul 19.00 WIB',
        'Desember 15, 2026 pukul 7:00 PM',
        '15 Desember 2026 pukul 7.00 PM',
        '12/15/2026 19:00',
      ],
      pictures.jadwal(),
    ),
  ]);
}
