import { describe, expect, it } from 'vitest';
import type { LiveRecord } from '../../app/helpers/liveCollection';
import {
  INITIAL_FILTERS,
  eligibilityClass,
  eligibilityText,
  filterVacancies,
  indexVacancies,
  optionsFrom,
  type VacancyFilters,
} from './vacancyFilter';

const vacancies: LiveRecord[] = [
  {
    id: 'v1',
    judul: 'AI Trainer',
    perusahaan: 'Outlier',
    kategori: 'AI Training',
    lokasi: 'Jakarta Selatan',
    modeKerja: 'remote',
    kelayakanIndonesia: 'YA',
    deskripsi: 'Butuh keahlian bahasa Jawa',
  },
  {
    id: 'v2',
    judul: 'Ads Assessor',
    perusahaan: 'TELUS',
    kategori: 'Data',
    lokasi: 'Bandung',
    modeKerja: 'Remote ',
  },
  {
    id: 'v3',
    judul: 'Data Labeler',
    perusahaan: 'Appen',
    kategori: 'data',
    lokasi: 'bandung',
    modeKerja: 'HYBRID',
  },
  { id: 'v4', judul: 'Evaluator', perusahaan: 'Lionbridge', kelayakanIndonesia: 1, modeKerja: 'Office' },
  { id: 'v5', judul: 'Penerjemah', perusahaan: 'Welocalize', kelayakanIndonesia: 'Belum diperiksa' },
  { id: 'v6', judul: 'Rater', perusahaan: 'RWS', kelayakanIndonesia: 'Perlu Verifikasi', lokasi: 'Ärhus' },
  { id: 'v7', judul: 'İstanbul Rater', perusahaan: 'X', kelayakanIndonesia: 'tidak' },
];

const shown = (filters: Partial<VacancyFilters>) =>
  filterVacancies(indexVacancies(vacancies), { ...INITIAL_FILTERS, ...filters }).map((v) => v.id);

describe('vacancy filter', () => {
  it.each<[string, Partial<VacancyFilters>, string[]]>([
    ['no filter shows all in delivered order', {}, ['v1', 'v2', 'v3', 'v4', 'v5', 'v6', 'v7']],
    ['a trimmed upper-case search finds the title', { search: '  TRAINER  ' }, ['v1']],
    ['a word of the location finds it', { search: 'selatan' }, ['v1']],
    ['a word only in the description finds nothing', { search: 'jawa' }, []],
    ['the company is searched', { search: 'appen' }, ['v3']],
    ['the kind is searched', { search: 'DATA' }, ['v2', 'v3']],
    ['a search of spaces passes all', { search: '   ' }, ['v1', 'v2', 'v3', 'v4', 'v5', 'v6', 'v7']],
    ['lower-casing is locale-independent (İ)', { search: 'i̇stanbul' }, ['v7']],
    ['"remote" matches the option Remote; "Remote " matches none', { workMode: 'Remote' }, ['v1']],
    ['work mode compares whole lower-cased values', { workMode: 'Hybrid' }, ['v3']],
    ['Office', { workMode: 'Office' }, ['v4']],
    ['kind "Data" is case-sensitive', { kind: 'Data' }, ['v2']],
    ['kind "data" is its own option', { kind: 'data' }, ['v3']],
    ['location matches exactly', { location: 'Bandung' }, ['v2']],
    ['eligibility "Ya" matches "YA"', { eligibility: 'Ya' }, ['v1']],
    ['eligibility "Tidak" matches "tidak"', { eligibility: 'Tidak' }, ['v7']],
    ['eligibility "Perlu verifikasi" ignores case', { eligibility: 'Perlu verifikasi' }, ['v6']],
    [
      '"Belum diperiksa" is the empty field (the number 1 reads empty), not the words',
      { eligibility: 'Belum diperiksa' },
      ['v2', 'v3', 'v4'],
    ],
    ['a stale option shows nothing', { kind: 'Hilang' }, []],
    ['all tests together', { search: 'a', kind: 'Data', location: 'Bandung', workMode: 'Semua' }, ['v2']],
  ])('%s', (_, filters, expected) => {
    expect(shown(filters)).toEqual(expected);
  });
});

describe('option lists', () => {
  it('keep distinct exact non-empty values in UTF-16 code-unit order, capitals first', () => {
    const records: LiveRecord[] = [
      { id: '1', kategori: 'data', lokasi: 'Ärhus' },
      { id: '2', kategori: 'Data', lokasi: 'bandung' },
      { id: '3', kategori: 'Data ', lokasi: 'Bandung' },
      { id: '4', kategori: 'data', lokasi: '' },
      { id: '5', kategori: 7, lokasi: 'Zagreb' },
      { id: '6', kategori: 'AI', lokasi: 'Ølstykke' },
    ];
    expect(optionsFrom(records, 'kategori')).toEqual(['Semua', 'AI', 'Data', 'Data ', 'data']);
    expect(optionsFrom(records, 'lokasi')).toEqual([
      'Semua',
      'Bandung',
      'Zagreb',
      'bandung',
      'Ärhus',
      'Ølstykke',
    ]);
  });

  it('offer only "Semua" with no records', () => {
    expect(optionsFrom([], 'kategori')).toEqual(['Semua']);
  });
});

describe('eligibility chip', () => {
  it.each<[string, string, string]>([
    ['YA', 'is-eligible', 'Pelamar Indonesia: YA'],
    ['Tidak', 'is-not-eligible', 'Pelamar Indonesia: Tidak'],
    ['Perlu verifikasi', 'is-unknown', 'Pelamar Indonesia: Perlu verifikasi'],
    ['', 'is-unknown', 'Pelamar Indonesia: Belum diperiksa'],
    ['ya ', 'is-unknown', 'Pelamar Indonesia: ya '],
  ])('%j gives %s', (value, className, text) => {
    expect(eligibilityClass(value)).toBe(className);
    expect(eligibilityText(value)).toBe(text);
  });
});
