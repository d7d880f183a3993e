// Question bank of the assessment "Penilai Iklan (Ads Assessor)": query intent, ad relevance,
// landing pages, misleading claims and the rater's own habits.

import { barChart, browserMockup, paragraph, rect, searchMockup, text } from '../lib/svg.mjs';
import { bank, question } from './question.mjs';

const pictures = {
  sepatu: () =>
    searchMockup({
      query: 'sepatu lari pria',
      ad: {
        url: 'larikencang.example/sepatu-lari-pria',
        title: 'Sepatu Lari Pria Ringan – Diskon 30%',
        description:
          'Pilihan sepatu lari pria ukuran 39–46. Bantalan empuk untuk jarak jauh. Gratis ongkir ke seluruh Indonesia.',
      },
      organic: [
        ['Tips memilih sepatu lari untuk pemula', 'blogolahraga.example › tips'],
        ['10 sepatu lari pria terbaik 2026', 'ulasanku.example › sepatu'],
      ],
    }),
  kereta: () =>
    searchMockup({
      query: 'jadwal kereta bandung jakarta',
      ad: {
        url: 'terbangmurah.example/promo-bali',
        title: 'Promo Tiket Pesawat ke Bali Mulai Rp499rb',
        description:
          'Liburan ke Bali lebih hemat! Pesan sekarang, kursi terbatas. Berlaku untuk keberangkatan Januari–Maret.',
      },
      organic: [['Jadwal kereta api Bandung – Jakarta hari ini', 'infokereta.example › jadwal']],
    }),
  bengkel: () =>
    searchMockup({
      query: 'bengkel motor terdekat',
      location: 'Malang, Jawa Timur',
      ad: {
        url: 'bengkelkilat.example/pekanbaru',
        title: 'Bengkel Motor 24 Jam – Jl. Sudirman, Pekanbaru',
        description:
          'Servis rutin, ganti oli, dan tambal ban. Melayani panggilan darurat di wilayah Kota Pekanbaru.',
      },
    }),
  popup: () =>
    browserMockup(
      'https://tokoperabot.example/kursi-kerja',
      rect(0, 0, 640, 40, { fill: '#8a3b0f' }) +
        text(16, 27, 'Toko Perabot', { size: 17, fill: '#ffffff', weight: 'bold' }) +
        text(20, 80, 'Kursi Kerja Ergonomis Seri K2', { size: 20, weight: 'bold' }) +
        rect(20, 100, 220, 160, { fill: '#e2eaf2', radius: 8 }) +
        text(260, 130, 'Rp1.250.000', { size: 18, weight: 'bold' }) +
        text(260, 160, 'Sandaran jaring, tinggi dapat diatur.', { size: 14 }) +
        `<rect x="0" y="0" width="640" height="376" fill="#000000" opacity="0.55"/>` +
        rect(90, 70, 460, 230, { fill: '#ffffff', radius: 14 }) +
        text(320, 125, 'Unduh aplikasi kami', { size: 22, weight: 'bold', anchor: 'middle' }) +
        text(320, 155, 'untuk melanjutkan melihat produk ini', { size: 16, anchor: 'middle' }) +
        rect(200, 190, 240, 48, { fill: '#d9691c', radius: 24 }) +
        text(320, 221, 'UNDUH SEKARANG', { size: 16, weight: 'bold', anchor: 'middle', fill: '#ffffff' }),
      450,
    ),
  harga: () =>
    searchMockup({
      query: 'kursus desain grafis online',
      ad: {
        url: 'kelaskreatif.example',
        title: 'Kursus Desain Grafis Online – Mulai Rp99.000',
        description: 'Belajar desain dari nol bersama mentor profesional. Sertifikat resmi. Daftar hari ini!',
      },
    }),
  hargaHalaman: () =>
    browserMockup(
      'https://kelaskreatif.example/kursus-desain',
      text(20, 40, 'Kursus Desain Grafis Online', { size: 22, weight: 'bold' }) +
        paragraph(20, 80, 'Program 8 minggu, 24 sesi langsung, sertifikat kelulusan.', 580, { size: 15 })
          .markup +
        rect(20, 120, 280, 120, { fill: '#f4f8fc', stroke: '#c9d9e8', radius: 10 }) +
        text(40, 155, 'Paket Dasar', { size: 16, weight: 'bold' }) +
        text(40, 195, 'Rp249.000', { size: 26, weight: 'bold', fill: '#c23a63' }) +
        text(40, 222, 'pembayaran sekali', { size: 13, fill: '#61748c' }) +
        rect(320, 120, 280, 120, { fill: '#f4f8fc', stroke: '#c9d9e8', radius: 10 }) +
        text(340, 155, 'Paket Lengkap', { size: 16, weight: 'bold' }) +
        text(340, 195, 'Rp499.000', { size: 26, weight: 'bold', fill: '#c23a63' }) +
        text(340, 222, 'pembayaran sekali', { size: 13, fill: '#61748c' }) +
        text(20, 290, 'Tidak ada paket dengan harga di bawah Rp249.000.', { size: 14, fill: '#61748c' }),
      400,
    ),
  kalibrasi: () =>
    barChart({
      title: 'Porsi nilai "Sangat relevan" minggu ini (%)',
      labels: ['Kamu', 'Rata-rata tim'],
      values: [72, 31],
      max: 100,
      colors: ['#d9691c', '#1969b7'],
    }),
};

export function penilaiIklanBank() {
  return bank('penilai-iklan', [
    question('pi-01', 'Apa tugas utama seorang penilai iklan (ads assessor)?', [
      'Menilai seberapa relevan dan bermanfaat iklan bagi pengguna yang mengetik kueri tertentu',
      'Membuat desain iklan untuk perusahaan',
      'Menentukan harga iklan yang dibayar pengiklan',
      'Menjual produk yang diiklankan',
    ]),
    question('pi-02', 'Kueri "beli sepatu lari pria ukuran 42" menunjukkan maksud pengguna yang bersifat…', [
      'Transaksional',
      'Informasional',
      'Navigasional',
      'Hiburan',
    ]),
    question('pi-03', 'Kueri "apa itu inflasi" menunjukkan maksud pengguna yang bersifat…', [
      'Informasional',
      'Transaksional',
      'Navigasional',
      'Lokal',
    ]),
    question('pi-04', 'Kueri "situs resmi samsat jawa barat" menunjukkan maksud pengguna yang bersifat…', [
      'Navigasional',
      'Transaksional',
      'Hiburan',
      'Informasional umum tanpa tujuan',
    ]),
    question('pi-05', 'Untuk kueri "bengkel motor terdekat", iklan mana yang paling relevan?', [
      'Bengkel motor yang berada di kota tempat pengguna berada',
      'Toko suku cadang mobil di luar negeri',
      'Bengkel motor di provinsi lain yang tidak melayani panggilan',
      'Artikel sejarah sepeda motor',
    ]),
    question(
      'pi-06',
      'Kueri "jaguar" tanpa konteks bisa berarti hewan atau merek mobil. Bagaimana sebaiknya iklan dinilai?',
      [
        'Mempertimbangkan tafsiran yang paling mungkin bagi pengguna di pasar yang dinilai, dan memberi nilai lebih rendah pada iklan yang hanya cocok dengan tafsiran yang jarang',
        'Selalu menganggap kueri berarti hewan',
        'Selalu memberi nilai tertinggi karena kueri ambigu',
        'Menolak menilai semua kueri yang ambigu',
      ],
    ),
    question(
      'pi-07',
      'Iklan menjanjikan "Diskon 70% Semua Produk", tetapi halaman tujuan tidak menampilkan diskon apa pun. Penilaian yang tepat?',
      [
        'Iklan menyesatkan, sehingga nilainya rendah',
        'Iklan sangat relevan karena menyebut diskon',
        'Tidak masalah karena diskon mungkin berlaku besok',
        'Nilai tinggi karena halaman dapat dibuka',
      ],
    ),
    question(
      'pi-08',
      'Halaman tujuan iklan menampilkan "404 – Halaman tidak ditemukan". Bagaimana kualitas halaman tersebut?',
      [
        'Sangat buruk, karena pengguna tidak mendapatkan apa pun',
        'Baik, karena situsnya masih aktif',
        'Netral, karena bukan kesalahan pengiklan',
        'Tidak perlu dinilai sama sekali',
      ],
    ),
    question(
      'pi-09',
      'Kueri ditulis dalam bahasa Indonesia, tetapi iklan dan halaman tujuannya sepenuhnya berbahasa Jerman. Bagaimana dampaknya?',
      [
        'Kegunaan iklan turun karena tidak sesuai dengan bahasa pengguna',
        'Tidak berpengaruh karena pengguna bisa menerjemahkan',
        'Nilai naik karena iklan internasional',
        'Iklan otomatis dianggap berbahaya',
      ],
    ),
    question(
      'pi-10',
      'Kueri "kulkas 2 pintu hemat listrik". Iklan: "Kulkas 2 Pintu Inverter – Hemat Energi, Gratis Ongkir". Penilaian yang paling tepat?',
      [
        'Sangat relevan',
        'Tidak relevan',
        'Relevan hanya untuk pengguna di luar negeri',
        'Tidak dapat dinilai',
      ],
    ),
    question(
      'pi-11',
      'Kueri "resep rendang padang". Iklan: "Jual Daging Sapi Segar – Antar Hari Ini". Penilaian yang paling tepat?',
      [
        'Relevan sebagian: berkaitan, tetapi pengguna terutama mencari resep',
        'Sangat relevan, sama persis dengan kebutuhan pengguna',
        'Berbahaya dan harus dilaporkan',
        'Iklan navigasional',
      ],
    ),
    question(
      'pi-12',
      'Mengapa penilai harus menilai dari sudut pandang pengguna di pasar yang ditugaskan (misalnya Indonesia)?',
      [
        'Karena kebutuhan, bahasa, mata uang, dan ketersediaan layanan berbeda-beda di setiap lokasi',
        'Karena pengiklan hanya membayar untuk pengguna Indonesia',
        'Karena penilai tidak boleh membuka situs luar negeri',
        'Karena pedoman selalu ditulis dalam bahasa Indonesia',
      ],
    ),
    question(
      'pi-13',
      'Iklan produk lokal untuk pengguna Indonesia menampilkan harga hanya dalam dolar AS dan tidak mengirim ke Indonesia. Dampaknya?',
      [
        'Kegunaan iklan berkurang karena tidak sesuai kebutuhan pengguna Indonesia',
        'Kegunaan naik karena harga dolar lebih jelas',
        'Tidak berpengaruh apa pun',
        'Iklan menjadi navigasional',
      ],
    ),
    question(
      'pi-14',
      'Iklan bertuliskan "Obat Diabetes Sembuh Total dalam 3 Hari". Apa yang sebaiknya dilakukan penilai?',
      [
        'Memberi nilai sangat rendah dan menandainya sesuai pedoman karena klaim kesehatan yang menyesatkan',
        'Memberi nilai tinggi karena sangat menarik',
        'Memberi nilai netral karena tidak bisa dibuktikan',
        'Melewatinya karena bukan urusan penilai',
      ],
    ),
    question('pi-15', 'Kueri "hotle murah di bandung" mengandung salah ketik. Bagaimana menafsirkannya?', [
      'Sebagai "hotel murah di bandung", karena maksud pengguna sudah jelas',
      'Sebagai kata baru yang tidak dikenal, sehingga semua iklan tidak relevan',
      'Sebagai kueri berbahasa asing',
      'Kueri tidak boleh dinilai',
    ]),
    question(
      'pi-16',
      'Halaman tujuan mewajibkan pengguna memasukkan data kartu kredit sebelum dapat melihat informasi harga. Bagaimana menilainya?',
      [
        'Pengalaman pengguna buruk dan berisiko, sehingga nilainya rendah',
        'Pengalaman sangat baik karena aman',
        'Netral karena semua toko melakukannya',
        'Nilai tinggi jika harganya murah',
      ],
    ),
    question('pi-17', 'Istilah "landing page" dalam penilaian iklan berarti…', [
      'Halaman yang terbuka ketika iklan diklik',
      'Halaman pertama hasil pencarian',
      'Halaman pengaturan akun penilai',
      'Halaman berisi pedoman proyek',
    ]),
    question(
      'pi-18',
      'Kueri "cara membuat kue bolu". Iklan: "Kursus Baking Online Bersertifikat – Rp350.000". Penilaian yang paling tepat?',
      [
        'Relevan sebagian: berkaitan dengan membuat kue, tetapi pengguna kemungkinan besar mencari resep gratis',
        'Sangat relevan karena sama-sama tentang kue',
        'Sama sekali tidak relevan karena iklan berbayar',
        'Tidak dapat dinilai karena kueri berbahasa Indonesia',
      ],
    ),
    question(
      'pi-19',
      'Iklan mengarah ke situs yang meniru tampilan situs resmi pemerintah dan meminta data pribadi. Tindakan yang tepat?',
      [
        'Memberi nilai terendah dan menandainya sebagai dugaan penipuan (phishing)',
        'Memberi nilai tinggi karena tampilannya resmi',
        'Memberi nilai tengah karena belum pasti',
        'Mengisi data untuk membuktikan situsnya asli',
      ],
    ),
    question(
      'pi-20',
      'Kueri "tiket kereta jakarta surabaya". Iklan agen perjalanan yang menjual tiket kereta rute tersebut. Penilaian yang paling tepat?',
      ['Sangat relevan', 'Tidak relevan', 'Relevan hanya jika ada diskon', 'Berbahaya'],
    ),
    question(
      'pi-21',
      'Iklan "Promo Harbolnas 12.12" tampil pada bulan Februari dan halaman promonya sudah berakhir. Bagaimana menilainya?',
      [
        'Nilai turun karena informasi sudah kedaluwarsa',
        'Nilai tetap tinggi karena promonya pernah ada',
        'Tidak berpengaruh karena tanggal tidak penting',
        'Iklan dianggap navigasional',
      ],
    ),
    question(
      'pi-22',
      'Halaman tujuan gagal dimuat. Ternyata koneksi internet penilai sendiri sedang terputus. Apa yang sebaiknya dilakukan?',
      [
        'Memperbaiki koneksi, memuat ulang halaman, dan baru menilai setelah memastikan masalahnya bukan dari sisi sendiri',
        'Langsung memberi nilai terendah karena halaman rusak',
        'Memberi nilai tengah untuk semua tugas hari itu',
        'Menebak isi halaman dari judul iklan',
      ],
    ),
    question(
      'pi-23',
      'Penilai tidak menyukai sebuah merek karena pengalaman pribadi. Bagaimana seharusnya ia menilai iklan merek tersebut?',
      [
        'Tetap objektif dan menilai sesuai pedoman serta kebutuhan pengguna',
        'Memberi nilai rendah karena pengalaman pribadi itu valid',
        'Menolak semua tugas yang memuat merek tersebut tanpa kabar',
        'Memberi nilai tertinggi agar tidak dianggap bias',
      ],
    ),
    question(
      'pi-24',
      'Dalam tugas penilaian untuk ponsel, halaman tujuan hanya bisa dibaca jika diperbesar dan digeser ke samping. Dampaknya?',
      [
        'Nilai pengalaman halaman berkurang karena tidak ramah seluler',
        'Tidak berpengaruh karena isinya tetap ada',
        'Nilai naik karena tampilan desktop lebih lengkap',
        'Halaman dianggap berbahaya',
      ],
    ),
    question(
      'pi-25',
      'Kueri "toko bunga jakarta selatan". Iklan toko bunga yang melayani pengiriman ke seluruh Jakarta. Penilaian yang paling tepat?',
      [
        'Relevan, karena layanan menjangkau lokasi yang dicari',
        'Tidak relevan karena tidak menyebut "Jakarta Selatan" di judul',
        'Berbahaya karena lokasi berbeda',
        'Tidak dapat dinilai',
      ],
    ),
    question(
      'pi-26',
      'Kueri "kursus bahasa inggris gratis". Iklan: "Kursus Bahasa Inggris Intensif – Rp2 juta/bulan". Penilaian yang paling tepat?',
      [
        'Relevan sebagian, karena topiknya sesuai tetapi tidak memenuhi keinginan "gratis"',
        'Sangat relevan karena menyebut bahasa Inggris',
        'Berbahaya karena berbayar',
        'Navigasional',
      ],
    ),
    question(
      'pi-27',
      'Kueri "servis AC" dinilai untuk dua pengguna: satu di Medan dan satu di Makassar. Iklannya untuk jasa servis AC di Medan. Bagaimana penilaiannya?',
      [
        'Relevan untuk pengguna di Medan, kurang relevan untuk pengguna di Makassar',
        'Sama relevannya untuk kedua pengguna',
        'Tidak relevan untuk keduanya',
        'Lebih relevan untuk pengguna di Makassar',
      ],
    ),
    question('pi-28', 'Apa yang dimaksud dengan "maksud pengguna" (user intent)?', [
      'Tujuan atau kebutuhan di balik kueri yang diketik pengguna',
      'Jumlah kata dalam kueri',
      'Anggaran iklan pengguna',
      'Lokasi server mesin pencari',
    ]),
    question('pi-29', 'Pedoman meminta penilaian "dari sisi pengguna, bukan pengiklan". Artinya…', [
      'Menilai manfaat iklan bagi pengguna, bukan keuntungan bagi pengiklan',
      'Memberi nilai tinggi pada pengiklan besar',
      'Memberi nilai rendah pada semua iklan berbayar',
      'Menilai berdasarkan desain logo pengiklan',
    ]),
    question(
      'pi-30',
      'Iklan menulis "Gratis Ongkir", tetapi saat pembayaran di halaman tujuan ongkos kirim tetap ditagih. Penilaian yang tepat?',
      [
        'Menyesatkan, sehingga nilainya rendah',
        'Tidak masalah karena ongkir kecil',
        'Sangat relevan karena menyebut ongkir',
        'Netral karena tergantung kurir',
      ],
    ),
    question(
      'pi-31',
      'Kueri "pinjaman online cepat cair". Iklan mengarah ke layanan pinjaman yang tidak terdaftar di OJK. Tindakan yang tepat?',
      [
        'Memberi nilai terendah dan menandai risikonya sesuai pedoman',
        'Memberi nilai tertinggi karena sesuai kueri',
        'Memberi nilai tengah',
        'Mengajukan pinjaman untuk menguji layanan',
      ],
    ),
    question(
      'pi-32',
      'Kueri memuat istilah daerah yang tidak kamu kenal, misalnya "nasi jinggo". Apa yang sebaiknya dilakukan?',
      [
        'Mencari tahu maknanya dari sumber tepercaya sebelum menilai',
        'Menganggap kueri tidak bermakna',
        'Memberi nilai tengah untuk semua iklan',
        'Melewati tugas tanpa laporan',
      ],
    ),
    question(
      'pi-33',
      'Mengapa penilai tidak boleh mengklik iklan sungguhan di mesin pencari untuk "membantu" pengiklan?',
      [
        'Klik palsu melanggar kebijakan dan merusak data iklan',
        'Karena klik membuat komputer lambat',
        'Karena iklan hanya boleh dilihat di ponsel',
        'Sebenarnya boleh asalkan tidak sering',
      ],
    ),
    question(
      'pi-34',
      'Judul iklan berbunyi "MURAH!!! BELI SEKARANG!!! TERBATAS!!!". Walaupun produknya relevan, apa catatan untuk iklan ini?',
      [
        'Kualitas teks iklan rendah dan terkesan spam',
        'Kualitas teks sangat baik karena menarik perhatian',
        'Tidak ada catatan',
        'Iklan otomatis dianggap berbahaya',
      ],
    ),
    question(
      'pi-35',
      'Kueri "hp android 2 jutaan". Iklan ponsel Android seharga Rp1.999.000 di toko resmi. Penilaian yang paling tepat?',
      [
        'Sangat relevan',
        'Tidak relevan',
        'Relevan sebagian karena harganya kurang dari 2 juta',
        'Tidak dapat dinilai',
      ],
    ),
    question(
      'pi-36',
      'Kueri "sepatu sekolah hitam anak". Iklan mengarah ke beranda toko umum, bukan ke halaman sepatu sekolah. Penilaian yang tepat?',
      [
        'Kurang membantu dibandingkan iklan yang langsung menuju halaman produk yang dicari',
        'Lebih baik karena pengguna bisa melihat semua produk',
        'Berbahaya karena bukan halaman produk',
        'Tidak dapat dinilai',
      ],
    ),
    question(
      'pi-37',
      'Perhatikan gambar. Seberapa relevan iklan tersebut untuk kueri pengguna?',
      ['Sangat relevan', 'Tidak relevan', 'Relevan sebagian', 'Berbahaya'],
      pictures.sepatu(),
    ),
    question(
      'pi-38',
      'Perhatikan gambar. Bagaimana relevansi iklan tersebut untuk kueri pengguna?',
      [
        'Tidak relevan, karena pengguna mencari jadwal kereta, bukan tiket pesawat ke Bali',
        'Sangat relevan karena sama-sama transportasi',
        'Relevan sebagian karena harganya murah',
        'Sangat relevan karena ada promo',
      ],
      pictures.kereta(),
    ),
    question(
      'pi-39',
      'Perhatikan gambar. Mengapa iklan ini kurang relevan bagi pengguna?',
      [
        'Bengkelnya berada di Pekanbaru, jauh dari lokasi pengguna di Malang',
        'Karena bengkel buka 24 jam',
        'Karena iklan tidak menyebut harga',
        'Iklan ini sangat relevan',
      ],
      pictures.bengkel(),
    ),
    question(
      'pi-40',
      'Perhatikan gambar halaman tujuan. Apa masalah utama halaman ini?',
      [
        'Pop-up tanpa tombol tutup menghalangi isi dan memaksa pengguna mengunduh aplikasi',
        'Harga kursi terlalu mahal',
        'Warna halaman kurang menarik',
        'Tidak ada masalah',
      ],
      pictures.popup(),
    ),
    question(
      'pi-41',
      'Gambar menunjukkan iklan untuk sebuah kursus. Jika halaman tujuannya menampilkan harga paling murah Rp249.000 tanpa paket Rp99.000, bagaimana penilaianmu?',
      [
        'Iklan menyesatkan karena harga yang dijanjikan tidak tersedia',
        'Sangat baik karena kursusnya ada',
        'Tidak masalah karena selisih harganya kecil',
        'Iklan navigasional',
      ],
      pictures.harga(),
    ),
    question(
      'pi-42',
      'Perhatikan halaman tujuan pada gambar. Iklannya berbunyi "Kursus Desain Grafis Online – Mulai Rp99.000". Apa temuan yang paling penting?',
      [
        'Harga di halaman (mulai Rp249.000) tidak sesuai dengan harga di iklan',
        'Halaman tidak menyebut jumlah sesi',
        'Halaman memakai bahasa Inggris',
        'Halaman tidak bisa dimuat',
      ],
      pictures.hargaHalaman(),
    ),
    question(
      'pi-43',
      'Grafik membandingkan porsi nilai "Sangat relevan" yang kamu berikan dengan rata-rata tim. Apa kesimpulan yang paling masuk akal?',
      [
        'Kamu mungkin terlalu longgar memberi nilai tinggi dan perlu kalibrasi ulang dengan pedoman',
        'Tim yang salah dan kamu yang benar',
        'Kamu bekerja paling cepat',
        'Tidak ada yang perlu diperhatikan',
      ],
      pictures.kalibrasi(),
    ),
  ]);
}
