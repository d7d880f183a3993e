// The three assessments and their question banks. The definitions are public documents;
// the banks, with the correct answers, go to the server's private store.

import { bool, doc, int, millis, str, ts } from '../lib/firestore.mjs';
import { coverDataUrl } from '../lib/jpeg.mjs';
import { cover } from '../lib/svg.mjs';
import { bahasaBank } from './bank-bahasa.mjs';
import { evaluasiResponsBank } from './bank-evaluasi-respons.mjs';
import { penilaiIklanBank } from './bank-penilai-iklan.mjs';

export const ASSESSMENT_IDS = {
  evaluasi: 'evaluasi-respons-ai',
  iklan: 'penilai-iklan',
  bahasa: 'bahasa-indonesia-kilat',
};

export function assessments() {
  return [
    doc(`assessments/${ASSESSMENT_IDS.evaluasi}`, {
      aktif: bool(true),
      nama: str('Evaluasi Respons AI'),
      kategori: str('AI Trainer & AI Evaluator'),
      deskripsi:
        str(`Uji pemahamanmu tentang cara menilai jawaban chatbot: kebenaran, kepatuhan instruksi, keamanan, dan gaya bahasa.
Beberapa soal memakai gambar tangkapan layar dan grafik.`),
      jumlahSoal: int(25),
      durasiMenit: int(60),
      nilaiLulus: int(80),
      sampulDataUrl: str(
        coverDataUrl(
          cover({ title: 'Evaluasi Respons AI', label: 'Assessment', palette: 'ungu', motif: 'obrolan' }),
        ),
      ),
      createdAt: ts('2026-09-20T02:00:00Z'),
    }),
    doc(`assessments/${ASSESSMENT_IDS.iklan}`, {
      aktif: bool(true),
      nama: str('Penilai Iklan (Ads Assessor)'),
      kategori: str('Ads Assessor'),
      deskripsi:
        str(`Latihan menilai relevansi iklan terhadap kueri pengguna Indonesia dan kualitas halaman tujuannya.
Cocok sebagai persiapan tes kualifikasi ads assessor dan search quality rater.`),
      jumlahSoal: int(20),
      durasiMenit: int(40),
      nilaiLulus: int(75),
      sampulDataUrl: str(
        coverDataUrl(
          cover({
            title: 'Penilai Iklan (Ads Assessor)',
            label: 'Assessment',
            palette: 'jingga',
            motif: 'grafik',
          }),
        ),
      ),
      createdAt: ts('2026-10-05T02:00:00Z'),
    }),
    doc(`assessments/${ASSESSMENT_IDS.bahasa}`, {
      aktif: bool(true),
      nama: str('Bahasa Indonesia Kilat'),
      kategori: str('Spesialis Bahasa'),
      deskripsi: str(`10 soal ejaan, kata baku, dan lokalisasi antarmuka dalam 2 menit.
Kerjakan secepat dan seteliti mungkin — waktu habis berarti jawaban langsung dikirim.`),
      jumlahSoal: int(10),
      durasiMenit: int(2),
      nilaiLulus: int(80),
      // no cover: the tile shows the symbol; the time is given in milliseconds only
      createdAtMs: int(millis('2026-12-01T02:00:00Z')),
    }),
  ];
}

export function questionBanks() {
  return {
    [ASSESSMENT_IDS.evaluasi]: evaluasiResponsBank(),
    [ASSESSMENT_IDS.iklan]: penilaiIklanBank(),
    [ASSESSMENT_IDS.bahasa]: bahasaBank(),
  };
}
