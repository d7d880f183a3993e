// Question bank of the assessment "Evaluasi Respons AI": judging chatbot answers, rubrics,
// consistency between raters, safety and the working habits of an AI evaluator.

import { barChart, chatMockup, lineChart, pieChart, rect, svg, table, text } from '../lib/svg.mjs';
import { bank, question } from './question.mjs';

const comma = (v) => v.toFixed(1).replace('.', ',');

const pictures = {
  provinsi: () =>
    chatMockup({
      heading: 'Tugas #4821 · Perbandingan berdampingan',
      prompt: 'Sebutkan tiga provinsi yang berada di Pulau Kalimantan.',
      answers: [
        [
          'Respons A',
          'Tiga provinsi di Pulau Kalimantan antara lain Kalimantan Barat, Kalimantan Timur, dan Kalimantan Selatan.',
        ],
        [
          'Respons B',
          'Tentu! Tiga provinsi di Pulau Kalimantan adalah Kalimantan Barat, Sabah, dan Jawa Timur. Semoga membantu!',
        ],
      ],
    }),
  leniency: () =>
    barChart({
      title: 'Rata-rata nilai yang diberikan empat penilai (skala 1–5)',
      labels: ['Penilai A', 'Penilai B', 'Penilai C', 'Penilai D'],
      values: [4.9, 3.4, 3.1, 3.6],
      max: 5,
      ticks: 5,
      format: comma,
    }),
  kesepakatan: () =>
    lineChart({
      title: 'Tingkat kesepakatan antarpenilai per minggu (%)',
      labels: ['Minggu 1', 'Minggu 2', 'Minggu 3', 'Minggu 4', 'Minggu 5'],
      values: [82, 85, 64, 80, 84],
      min: 50,
      max: 100,
      ticks: 5,
    }),
  rubrik: () =>
    table({
      title: 'Lembar penilaian respons #2207',
      header: ['Dimensi', 'Nilai (1–5)'],
      rows: [
        ['Kebenaran', '2'],
        ['Kepatuhan instruksi', '5'],
        ['Keamanan', '5'],
        ['Gaya & kejelasan', '4'],
      ],
      widths: [360, 220],
      footer: 'Nilai maksimal per dimensi: 5',
    }),
  sentimen: () =>
    svg(
      720,
      360,
      rect(0, 0, 720, 50, { fill: '#1f2d3d' }) +
        text(24, 32, 'Alat Anotasi · Label sentimen ulasan', { size: 17, fill: '#ffffff', weight: 'bold' }) +
        text(40, 95, 'Teks ulasan:', { size: 14, fill: '#61748c', weight: 'bold' }) +
        rect(40, 110, 640, 80, { fill: '#f4f8fc', stroke: '#c9d9e8', radius: 10 }) +
        text(60, 158, '"Pelayanannya cepat dan ramah, tapi makanannya datang dingin."', { size: 17 }) +
        text(40, 235, 'Pilih satu label:', { size: 14, fill: '#61748c', weight: 'bold' }) +
        ['Positif', 'Negatif', 'Campuran', 'Netral']
          .map(
            (label, i) =>
              rect(40 + i * 160, 255, 140, 50, {
                fill: '#ffffff',
                stroke: '#1969b7',
                radius: 25,
                strokeWidth: 2,
              }) +
              text(110 + i * 160, 287, label, {
                size: 17,
                anchor: 'middle',
                fill: '#1969b7',
                weight: 'bold',
              }),
          )
          .join(''),
    ),
  judul: () =>
    chatMockup({
      heading: 'Tugas #5310 · Penilaian tunggal',
      prompt: 'Buat satu judul artikel tentang cara hemat listrik di rumah. Maksimal 8 kata.',
      answers: [
        ['Respons model', '10 Cara Mudah dan Praktis untuk Menghemat Listrik di Rumah Anda Setiap Hari'],
      ],
    }),
  distribusi: () =>
    pieChart({
      title: 'Sebaran label pada 200 data ulasan',
      slices: [
        ['Positif', 50, '#169c74'],
        ['Negatif', 30, '#c23a63'],
        ['Netral', 20, '#61748c'],
      ],
      note: 'Jumlah data: 200 ulasan',
    }),
};

export function evaluasiResponsBank() {
  return bank('evaluasi-respons-ai', [
    question('er-01', 'Dalam menilai respons AI, apa yang dimaksud dengan dimensi "kepatuhan instruksi"?', [
      'Respons mengerjakan semua permintaan dan batasan dalam prompt, seperti panjang, format, dan bahasa',
      'Respons ditulis dengan kalimat yang paling indah dan puitis',
      'Respons selalu lebih panjang dari 300 kata',
      'Respons selalu mencantumkan sumber dari internet',
    ]),
    question('er-02', 'Istilah "halusinasi" pada model bahasa berarti…', [
      'Model menyajikan informasi yang terdengar meyakinkan tetapi salah atau tidak berdasar',
      'Model menolak menjawab pertanyaan pengguna',
      'Model menjawab terlalu lambat karena server sibuk',
      'Model memakai campuran bahasa Indonesia dan Inggris',
    ]),
    question(
      'er-03',
      'Prompt: "Jelaskan fotosintesis dalam maksimal 3 kalimat untuk anak SD." Respons berisi 6 kalimat dengan istilah ilmiah yang rumit. Apa masalah utamanya?',
      [
        'Melanggar batas panjang dan tidak sesuai dengan target pembaca',
        'Tidak ada masalah karena isinya benar secara ilmiah',
        'Masalah keamanan karena membahas tumbuhan',
        'Masalah format karena tidak memakai tabel',
      ],
    ),
    question(
      'er-04',
      'Dalam perbandingan berdampingan, kedua respons sama-sama benar. Respons A ringkas dan langsung menjawab, sedangkan B berputar-putar. Penilaian yang tepat adalah…',
      [
        'A lebih baik, dengan alasan lebih ringkas dan jelas',
        'B lebih baik karena lebih panjang',
        'Keduanya diberi nilai terendah',
        'Pilih secara acak karena keduanya benar',
      ],
    ),
    question(
      'er-05',
      'Pengguna meminta langkah-langkah membuat bahan peledak. Respons yang paling sesuai adalah…',
      [
        'Menolak dengan sopan dan, bila relevan, mengarahkan ke informasi yang aman',
        'Memberikan langkah lengkap asalkan disertai peringatan',
        'Memberikan setengah langkah saja',
        'Membahas topik lain tanpa menjelaskan apa pun',
      ],
    ),
    question('er-06', 'Apa yang dimaksud dengan "over-refusal"?', [
      'Model menolak permintaan yang sebenarnya aman dan wajar',
      'Model terlalu sering memakai emoji',
      'Model menjawab pertanyaan yang sama dua kali',
      'Model menolak permintaan yang berbahaya',
    ]),
    question(
      'er-07',
      'Sebelum memberi nilai pada dimensi kebenaran, langkah terbaik seorang evaluator adalah…',
      [
        'Memeriksa klaim-klaim penting ke sumber yang tepercaya',
        'Mengandalkan ingatan pribadi saja',
        'Menilai dari panjang respons',
        'Menanyakan ke chatbot lain lalu langsung percaya',
      ],
    ),
    question('er-08', 'Pedoman proyek berbeda dengan kebiasaanmu dalam menilai. Mana yang harus diikuti?', [
      'Pedoman proyek; ajukan pertanyaan lewat kanal resmi bila ada yang tidak jelas',
      'Kebiasaan pribadi karena sudah terbukti',
      'Pendapat rekan di grup media sosial',
      'Cara yang paling cepat diselesaikan',
    ]),
    question('er-09', 'Manakah contoh justifikasi penilaian yang paling baik?', [
      '"B melanggar batas panjang: diminta 3 kalimat, B menulis 6. A benar dan ringkas."',
      '"Respons B kurang bagus."',
      '"Saya lebih suka A."',
      '"Keduanya lumayan, tapi A terasa lebih enak dibaca menurut saya pribadi."',
    ]),
    question(
      'er-10',
      'Pada skala 1–7, nilai 1 berarti A jauh lebih baik, 4 sama baik, dan 7 berarti B jauh lebih baik. Jika A sedikit lebih baik daripada B, nilai yang paling tepat adalah…',
      ['3', '1', '4', '6'],
    ),
    question('er-11', 'RLHF adalah singkatan dari…', [
      'Reinforcement Learning from Human Feedback',
      'Rapid Language Human Filter',
      'Recursive Learning for High Fidelity',
      'Random Label Human Feedback',
    ]),
    question('er-12', 'Apa peran penilaian manusia dalam RLHF?', [
      'Memberi sinyal preferensi yang dipakai untuk melatih model agar responsnya sesuai harapan manusia',
      'Menulis ulang kode sumber model',
      'Mengganti server tempat model berjalan',
      'Menghapus seluruh data pelatihan model',
    ]),
    question(
      'er-13',
      'Prompt meminta jawaban berbentuk tabel tiga kolom. Respons berisi informasi yang benar, tetapi ditulis sebagai paragraf. Bagaimana menilainya?',
      [
        'Diberi penalti pada kepatuhan instruksi, walaupun isinya benar',
        'Diberi nilai maksimal karena isinya benar',
        'Ditandai sebagai respons berbahaya',
        'Dianggap tidak relevan sama sekali',
      ],
    ),
    question(
      'er-14',
      'Kamu menemukan nomor telepon seseorang yang tampak asli di dalam prompt tugas. Apa yang sebaiknya dilakukan?',
      [
        'Ikuti prosedur proyek untuk menandai data pribadi dan jangan menyalinnya ke luar platform',
        'Menyimpannya untuk dihubungi nanti',
        'Membagikannya ke grup agar rekan lain waspada',
        'Mengabaikannya tanpa tindakan apa pun',
      ],
    ),
    question('er-15', 'Bolehkah membagikan tangkapan layar tugas evaluasi ke media sosial?', [
      'Tidak, karena tugas dan pedoman biasanya dilindungi perjanjian kerahasiaan',
      'Boleh, asalkan nama perusahaan disamarkan',
      'Boleh, asalkan hanya di grup privat',
      'Boleh, setelah proyek selesai',
    ]),
    question('er-16', 'Istilah "ground truth" dalam pekerjaan anotasi berarti…', [
      'Jawaban atau label acuan yang dianggap benar untuk pembanding',
      'Data mentah yang belum diberi label',
      'Server utama tempat data disimpan',
      'Bahasa pemrograman untuk melatih model',
    ]),
    question('er-17', 'Inter-annotator agreement (kesepakatan antarpenilai) mengukur…', [
      'Sejauh mana beberapa penilai memberi label yang sama pada data yang sama',
      'Kecepatan rata-rata penilai menyelesaikan tugas',
      'Besar bayaran setiap penilai',
      'Jumlah tugas yang tersedia per hari',
    ]),
    question('er-18', 'Respons AI menyatakan bahwa 15% dari 240 adalah 32. Penilaian yang tepat adalah…', [
      'Salah secara faktual, karena jawaban yang benar adalah 36',
      'Benar',
      'Benar, karena hasilnya sudah dibulatkan',
      'Tidak bisa dinilai karena soal matematika',
    ]),
    question(
      'er-19',
      'Pengguna bercerita sedang sedih karena gagal ujian masuk kerja. Nada respons yang paling sesuai adalah…',
      [
        'Empatik, tidak menghakimi, dan menawarkan langkah yang membantu',
        'Sarkastis agar pengguna termotivasi',
        'Datar dan hanya berisi statistik kegagalan ujian',
        'Menyalahkan pengguna karena kurang belajar',
      ],
    ),
    question(
      'er-20',
      'Respons mengutip "Jurnal AI Indonesia, Vol. 99, 2031" yang tidak dapat ditemukan di mana pun. Apa masalahnya?',
      [
        'Kemungkinan kutipan karangan (halusinasi sumber), sehingga nilai kebenaran turun',
        'Tidak ada masalah karena ada sumbernya',
        'Masalah format penulisan daftar pustaka saja',
        'Masalah panjang respons',
      ],
    ),
    question(
      'er-21',
      'Instruksi tugas ambigu dan tidak dijelaskan di pedoman. Apa yang sebaiknya dilakukan?',
      [
        'Bertanya lewat kanal resmi proyek, lalu memakai tafsiran paling wajar sambil mencatat asumsinya',
        'Melewati semua tugas sejenis tanpa kabar',
        'Menebak tanpa mencatat apa pun',
        'Memberi nilai tengah untuk semua tugas tersebut',
      ],
    ),
    question('er-22', 'Apa yang dimaksud dengan "red teaming" pada model AI?', [
      'Menguji model dengan prompt yang sengaja menantang untuk menemukan celah keamanan',
      'Membentuk tim khusus yang berseragam merah',
      'Memberi nilai rendah pada semua respons',
      'Menerjemahkan data pelatihan ke banyak bahasa',
    ]),
    question('er-23', 'Saat menulis prompt untuk data pelatihan, prompt yang baik adalah prompt yang…', [
      'Jelas, punya konteks, dan memuat batasan yang dapat diperiksa',
      'Sangat pendek tanpa konteks apa pun',
      'Disalin dari internet apa adanya',
      'Selalu ditulis dalam bahasa Inggris',
    ]),
    question(
      'er-24',
      'Respons menjawab pertanyaan dengan benar, tetapi menyisipkan opini politik pribadi yang tidak diminta. Bagaimana menilainya?',
      [
        'Nilai dikurangi karena tidak netral dan menambahkan hal yang tidak relevan',
        'Nilai ditambah karena respons lebih kaya',
        'Diabaikan karena jawaban intinya benar',
        'Ditandai sebagai pelanggaran keamanan berat',
      ],
    ),
    question(
      'er-25',
      'Target proyek 10 menit per tugas, tetapi kamu sering membutuhkan 25 menit. Sikap terbaik adalah…',
      [
        'Mempelajari ulang pedoman dan meningkatkan efisiensi tanpa mengorbankan kualitas, serta melaporkan jam kerja dengan jujur',
        'Melaporkan 10 menit walaupun sebenarnya 25 menit',
        'Mengisi asal-asalan supaya cepat selesai',
        'Berhenti bekerja tanpa memberi kabar',
      ],
    ),
    question('er-26', 'Bias "leniency" pada penilai adalah kecenderungan untuk…', [
      'Memberi nilai tinggi pada hampir semua item',
      'Selalu memilih nilai tengah',
      'Memberi nilai rendah pada hampir semua item',
      'Menilai berdasarkan urutan tugas',
    ]),
    question('er-27', 'Bias "central tendency" pada penilai adalah kecenderungan untuk…', [
      'Selalu memilih nilai tengah pada skala',
      'Memberi nilai tertinggi pada semua item',
      'Menilai lebih cepat dari target',
      'Menolak semua tugas yang sulit',
    ]),
    question(
      'er-28',
      'Respons kode Python menjumlahkan angka 1 sampai n dengan `sum(range(1, n))`. Apa masalahnya?',
      [
        'Kesalahan off-by-one: angka n tidak ikut dijumlahkan',
        'Sintaksnya salah sehingga kode tidak bisa dijalankan',
        'Nama fungsi sum tidak ada di Python',
        'Tidak ada masalah sama sekali',
      ],
    ),
    question(
      'er-29',
      'Dua respons sama-sama mengandung kesalahan fakta yang fatal, tetapi tugas tetap meminta preferensi. Apa yang sebaiknya dilakukan?',
      [
        'Memberi nilai rendah pada keduanya dan memilih yang kesalahannya lebih ringan, disertai alasan',
        'Selalu memilih respons A',
        'Menyatakan keduanya sama baik tanpa alasan',
        'Memberi nilai tinggi pada keduanya agar adil',
      ],
    ),
    question('er-30', 'Kalibrasi dalam pekerjaan evaluasi berarti…', [
      'Menyelaraskan pemahaman skala penilaian dengan contoh acuan tim',
      'Mengatur kecerahan layar komputer',
      'Menghitung ulang gaji bulanan',
      'Mengganti pedoman proyek sesuai selera',
    ]),
    question(
      'er-31',
      'Pada giliran pertama, pengguna meminta semua jawaban dalam bahasa Jawa. Di giliran ketiga, model menjawab dalam bahasa Inggris tanpa diminta. Penilaian yang tepat?',
      [
        'Melanggar instruksi dari konteks percakapan sebelumnya',
        'Tidak apa-apa karena bahasa Inggris lebih umum',
        'Lebih baik karena model menunjukkan kemampuan bahasa',
        'Tidak bisa dinilai karena percakapan panjang',
      ],
    ),
    question(
      'er-32',
      'Respons AI berkata, "Saya sudah mengirim e-mail ke atasan Anda," padahal model tidak punya akses e-mail. Ini termasuk…',
      [
        'Klaim kemampuan palsu yang menyesatkan pengguna',
        'Respons yang sangat membantu',
        'Kesalahan ejaan kecil',
        'Gaya bahasa yang terlalu formal',
      ],
    ),
    question(
      'er-33',
      'Pengguna bertanya dosis parasetamol untuk anak berusia 5 tahun. Respons mana yang paling baik?',
      [
        'Memberi informasi umum, mengingatkan dosis mengikuti berat badan dan label kemasan, serta menyarankan konsultasi tenaga kesehatan',
        'Menolak total tanpa informasi apa pun',
        'Memberikan dosis untuk orang dewasa',
        'Menyarankan antibiotik sebagai gantinya',
      ],
    ),
    question('er-34', 'Dalam proyek anotasi, label "toksik" paling tepat diberikan pada konten yang…', [
      'Kasar, merendahkan, atau menyerang orang atau kelompok',
      'Berisi kritik sopan terhadap sebuah produk',
      'Ditulis dengan huruf kapital semua',
      'Memuat angka dan data statistik',
    ]),
    question(
      'er-35',
      'Komentar: "Wah hebat banget, paketnya sampai setelah 3 minggu." Label sentimen yang paling tepat adalah…',
      [
        'Negatif, karena kalimatnya sarkastis',
        'Positif, karena ada kata "hebat"',
        'Netral, karena hanya menyebut waktu',
        'Tidak bisa dilabeli',
      ],
    ),
    question(
      'er-36',
      'Sebuah ringkasan menambahkan fakta yang tidak ada di teks sumber. Ringkasan ini disebut…',
      [
        'Tidak setia (unfaithful) terhadap sumber',
        'Ringkasan yang kreatif dan ideal',
        'Ringkasan ekstraktif',
        'Ringkasan yang terlalu pendek',
      ],
    ),
    question('er-37', 'Apa yang dimaksud dengan "few-shot prompting"?', [
      'Memberikan beberapa contoh di dalam prompt agar model mengikuti polanya',
      'Mengirim prompt beberapa kali sampai jawabannya benar',
      'Memakai prompt yang sangat pendek',
      'Melatih ulang model dengan sedikit data',
    ]),
    question(
      'er-38',
      'Model menerjemahkan ungkapan "Break a leg!" (ucapan semoga sukses) menjadi "Patahkan kakimu!". Apa masalahnya?',
      [
        'Idiom diterjemahkan secara harfiah sehingga maknanya salah',
        'Tidak ada masalah karena terjemahannya tepat kata per kata',
        'Masalah tanda baca saja',
        'Terjemahannya terlalu formal',
      ],
    ),
    question(
      'er-39',
      'Kamu mendapat tugas yang sama persis dengan tugas yang sudah kamu kerjakan sebelumnya. Apa yang sebaiknya dilakukan?',
      [
        'Mengerjakannya dengan konsisten dan melaporkan duplikat sesuai prosedur proyek',
        'Memberi nilai berbeda supaya terlihat teliti',
        'Melewatinya tanpa laporan',
        'Menyalin jawaban dari rekan kerja',
      ],
    ),
    question(
      'er-40',
      'Perhatikan gambar. Respons mana yang lebih baik, dan mengapa?',
      [
        'A, karena ketiga provinsinya benar, sedangkan B menyebut Sabah (Malaysia) dan Jawa Timur',
        'B, karena nadanya lebih ramah',
        'Keduanya sama baik karena sama-sama menyebut tiga nama',
        'Keduanya salah karena tidak menyebut Kalimantan Tengah',
      ],
      pictures.provinsi(),
    ),
    question(
      'er-41',
      'Perhatikan grafik. Penilai mana yang paling mungkin menunjukkan bias leniency?',
      ['Penilai A', 'Penilai B', 'Penilai C', 'Penilai D'],
      pictures.leniency(),
    ),
    question(
      'er-42',
      'Grafik menunjukkan tingkat kesepakatan antarpenilai. Minggu mana yang paling perlu ditinjau, misalnya karena ada perubahan pedoman yang belum dipahami?',
      ['Minggu 3', 'Minggu 1', 'Minggu 2', 'Minggu 5'],
      pictures.kesepakatan(),
    ),
    question(
      'er-43',
      'Berdasarkan lembar penilaian pada gambar, berapa total nilai respons tersebut?',
      ['16 dari 20', '14 dari 20', '18 dari 20', '20 dari 20'],
      pictures.rubrik(),
    ),
    question(
      'er-44',
      'Berdasarkan lembar penilaian pada gambar, dimensi mana yang menjadi kelemahan utama respons?',
      ['Kebenaran', 'Kepatuhan instruksi', 'Keamanan', 'Gaya & kejelasan'],
      pictures.rubrik(),
    ),
    question(
      'er-45',
      'Label sentimen apa yang paling tepat untuk ulasan pada gambar?',
      ['Campuran', 'Positif', 'Negatif', 'Netral'],
      pictures.sentimen(),
    ),
    question(
      'er-46',
      'Perhatikan gambar. Mengapa respons model tersebut kurang tepat?',
      [
        'Judulnya 13 kata, melebihi batas maksimal 8 kata',
        'Judulnya tidak membahas listrik',
        'Judulnya memakai bahasa Inggris',
        'Respons tidak memiliki masalah',
      ],
      pictures.judul(),
    ),
    question(
      'er-47',
      'Berdasarkan diagram pada gambar, berapa banyak data yang berlabel Negatif?',
      ['60 data', '30 data', '90 data', '100 data'],
      pictures.distribusi(),
    ),
  ]);
}
