// The vacancy board's filter: the option lists built from the data and the five tests a vacancy
// must pass. Lower-casing is the Unicode default case mapping (`toLowerCase`), independent of locale.

import type { LiveRecord } from '../../app/helpers/liveCollection';
import { textOf } from '../../app/helpers/text';
import { idOf } from './records';

export const ALL = 'Semua';
export const NOT_CHECKED = 'Belum diperiksa';
export const WORK_MODE_OPTIONS = [ALL, 'Remote', 'Office', 'Hybrid'] as const;
export const ELIGIBILITY_OPTIONS = [ALL, 'Ya', 'Tidak', 'Perlu verifikasi', NOT_CHECKED] as const;

export interface VacancyFilters {
  search: string;
  workMode: string;
  kind: string;
  location: string;
  eligibility: string;
}

export const INITIAL_FILTERS: VacancyFilters = {
  search: '',
  workMode: ALL,
  kind: ALL,
  location: ALL,
  eligibility: ALL,
};

/** Orders texts by their UTF-16 code units: case-sensitive, no locale collation. */
export function compareCodeUnits(a: string, b: string): number {
  if (a < b) return -1;
  return a > b ? 1 : 0;
}

/** "Semua", then the distinct non-empty values of a text field over all records, in code-unit order. */
export function optionsFrom(records: readonly LiveRecord[], field: 'kategori' | 'lokasi'): string[] {
  const values = new Set<string>();
  for (const record of records) {
    const value = textOf(record[field]);
    if (value !== '') values.add(value);
  }
  return [ALL, ...[...values].sort(compareCodeUnits)];
}

/** A vacancy with the texts the filter reads, prepared once per delivered list. */
export interface IndexedVacancy {
  record: LiveRecord;
  id: string;
  kategori: string;
  lokasi: string;
  searchable: readonly string[];
  modeKerjaLower: string;
  kelayakan: string;
  kelayakanLower: string;
}

export function indexVacancies(records: readonly LiveRecord[]): IndexedVacancy[] {
  return records.map((record) => {
    const kategori = textOf(record.kategori);
    const lokasi = textOf(record.lokasi);
    const kelayakan = textOf(record.kelayakanIndonesia);
    return {
      record,
      id: idOf(record),
      kategori,
      lokasi,
      searchable: [textOf(record.judul), textOf(record.perusahaan), kategori, lokasi].map((text) =>
        text.toLowerCase(),
      ),
      modeKerjaLower: textOf(record.modeKerja).toLowerCase(),
      kelayakan,
      kelayakanLower: kelayakan.toLowerCase(),
    };
  });
}

/** The vacancies that pass all five tests, in delivered order. */
export function filterVacancies(
  vacancies: readonly IndexedVacancy[],
  filters: VacancyFilters,
): IndexedVacancy[] {
  const needle = filters.search.trim().toLowerCase();
  const workMode = filters.workMode.toLowerCase();
  const eligibility = filters.eligibility.toLowerCase();
  return vacancies.filter(
    (v) =>
      (needle === '' || v.searchable.some((text) => text.includes(needle))) &&
      (filters.workMode === ALL || v.modeKerjaLower === workMode) &&
      (filters.kind === ALL || v.kategori === filters.kind) &&
      (filters.location === ALL || v.lokasi === filters.location) &&
      (filters.eligibility === ALL ||
        (filters.eligibility === NOT_CHECKED ? v.kelayakan === '' : v.kelayakanLower === eligibility)),
  );
}

/** The state class of the eligibility chip. */
export function eligibilityClass(kelayakan: string): 'is-eligible' | 'is-not-eligible' | 'is-unknown' {
  const lower = kelayakan.toLowerCase();
  if (lower === 'ya') return 'is-eligible';
  if (lower === 'tidak') return 'is-not-eligible';
  return 'is-unknown';
}

/** The eligibility chip's text. */
export function eligibilityText(kelayakan: string): string {
  return `Pelamar Indonesia: ${kelayakan === '' ? NOT_CHECKED : kelayakan}`;
}
