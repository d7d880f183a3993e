// Benchmarks of the catalogue's logic, run under Node by scripts/bench.d/catalogue.sh after bundling:
// the vacancy filter over 5,000 records per keystroke, and reassembling a 6 MiB PDF from 96 chunks.
// Prints figures only.

import type { CloudDocument } from '../../../app/cloud/types';
import type { LiveRecord } from '../../../app/helpers/liveCollection';
import { assemblePdf, PDF_MAX_SIZE } from '../pdfAssembly';
import { INITIAL_FILTERS, filterVacancies, indexVacancies } from '../vacancyFilter';

const median = (values: number[]) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const ms = (value: number) => `${value.toFixed(3)} ms`;
const mib = (bytes: number) => `${(bytes / 1024 / 1024).toFixed(1)} MiB`;

function vacancies(count: number): LiveRecord[] {
  const titles = [
    'AI Trainer',
    'AI Evaluator',
    'Ads Assessor',
    'Search Quality Rater',
    'Spesialis Bahasa Indonesia',
  ];
  const companies = ['Outlier', 'TELUS Digital', 'Appen', 'Lionbridge', 'Welocalize', 'RWS', 'Toloka'];
  const places = ['Jakarta', 'Bandung', 'Surabaya', 'Yogyakarta', 'Remote Indonesia', 'Medan', 'Denpasar'];
  const modes = ['Remote', 'Office', 'Hybrid', 'remote'];
  const eligibility = ['Ya', 'Tidak', 'Perlu verifikasi', ''];
  return Array.from({ length: count }, (_, i) => ({
    id: `lowongan-${String(i).padStart(5, '0')}`,
    aktif: true,
    judul: `${titles[i % titles.length]} ${i}`,
    perusahaan: companies[(i * 3) % companies.length],
    kategori: ['AI Training', 'Data', 'Evaluasi', 'Bahasa'][i % 4],
    lokasi: places[(i * 5) % places.length],
    modeKerja: modes[i % modes.length],
    kelayakanIndonesia: eligibility[(i * 7) % eligibility.length],
    deskripsi: 'Persyaratan: bahasa Inggris aktif, teliti, koneksi stabil.\n'.repeat(8),
  }));
}

function benchFilter() {
  const records = vacancies(5000);
  const t0 = performance.now();
  const indexed = indexVacancies(records);
  const indexTime = performance.now() - t0;
  const typed = 'ai trainer 12';
  const runs: number[] = [];
  let shown = 0;
  for (let round = 0; round < 20; round++) {
    for (let length = 0; length <= typed.length; length++) {
      const start = performance.now();
      shown = filterVacancies(indexed, {
        ...INITIAL_FILTERS,
        search: typed.slice(0, length),
        workMode: 'Remote',
      }).length;
      runs.push(performance.now() - start);
    }
  }
  console.log(`vacancy filter, 5000 records: index once per delivered list ${ms(indexTime)}`);
  console.log(
    `vacancy filter, 5000 records: median per keystroke ${ms(median(runs))}, max ${ms(Math.max(...runs))} over ${runs.length} runs (last run showed ${shown})`,
  );
}

async function benchAssembly() {
  const size = PDF_MAX_SIZE;
  const bytes = Buffer.alloc(size);
  bytes.write('%PDF-1.7\n', 0, 'latin1');
  for (let i = 9; i < size; i++) bytes[i] = (i * 131) & 0xff;
  const chunkBytes = size / 96;
  const chunks: CloudDocument[] = Array.from({ length: 96 }, (_, seq) => ({
    id: String(seq).padStart(4, '0'),
    path: `perpustakaan/bench/pdfFiles/v1/chunks/${seq}`,
    fields: { seq, data: bytes.subarray(seq * chunkBytes, (seq + 1) * chunkBytes).toString('base64') },
  }));
  const documents = { getQuery: () => Promise.resolve(chunks) };
  const book = { bookId: 'bench', pdfVersion: 'v1', pdfSize: size, pdfChunkCount: 96 };

  const gc = (globalThis as { gc?: () => void }).gc;
  const times: number[] = [];
  let peakExtra = 0;
  for (let round = 0; round < 15; round++) {
    gc?.();
    const before = process.memoryUsage();
    let peak = 0;
    const sampler = setInterval(() => {
      const now = process.memoryUsage();
      peak = Math.max(peak, now.heapUsed + now.arrayBuffers - before.heapUsed - before.arrayBuffers);
    }, 1);
    const start = performance.now();
    const file = await assemblePdf(documents, book);
    times.push(performance.now() - start);
    const after = process.memoryUsage();
    peak = Math.max(peak, after.heapUsed + after.arrayBuffers - before.heapUsed - before.arrayBuffers);
    clearInterval(sampler);
    if (file.length !== size) throw new Error('assembly returned the wrong size');
    peakExtra = Math.max(peakExtra, peak);
  }
  console.log(
    `PDF assembly, 6 MiB in 96 chunks: median ${ms(median(times))}, min ${ms(Math.min(...times))} over ${times.length} runs`,
  );
  console.log(
    `PDF assembly, 6 MiB in 96 chunks: peak memory above the chunk texts ${mib(peakExtra)} (file buffer ${mib(size)})`,
  );
}

benchFilter();
await benchAssembly();
