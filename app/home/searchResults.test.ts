import { describe, expect, it } from 'vitest';
import type { LiveRecord } from '../helpers/liveCollection';
import { buildSearchResults, searchQueryOf } from './searchResults';

const records = (prefix: string, count: number, fields: Partial<LiveRecord> = {}): LiveRecord[] =>
  Array.from({ length: count }, (_, i) => ({
    id: `${prefix}${i + 1}`,
    judul: `${prefix} ${i + 1}`,
    ...fields,
  }));

const kinds = (results: { kind: string }[]) => results.map((result) => result.kind);

describe('searchQueryOf', () => {
  it.each([
    ['  AI Trainer  ', 'ai trainer'],
    ['EVALUATOR', 'evaluator'],
    ['\tDATA\n', 'data'],
    ['   ', ''],
  ])('%j → %j', (text, query) => expect(searchQueryOf(text)).toBe(query));
});

describe('buildSearchResults', () => {
  const jobs: LiveRecord[] = [
    { id: 'j1', judul: 'AI Trainer Bahasa Indonesia', perusahaan: 'Outlier', kategori: 'AI Training' },
    { id: 'j2', judul: '', perusahaan: 'TELUS Digital', kategori: 'Ads Assessor' },
    { id: 'j3', judul: 'Search Evaluator', perusahaan: 42, kategori: null },
  ];
  const materials: LiveRecord[] = [{ id: 'm1', judul: 'Dasar Prompt', kategori: 'AI Training' }];
  const books: LiveRecord[] = [{ id: 'b1', judul: 'Panduan Evaluator', kategori: 'Buku' }];

  it('finds nothing for an empty or blank query', () => {
    expect(buildSearchResults('', jobs, materials, books)).toEqual([]);
    expect(buildSearchResults('   ', jobs, materials, books)).toEqual([]);
  });

  it('builds ids, titles, kinds and pages per kind, vacancies first', () => {
    expect(buildSearchResults('training', jobs, materials, books)).toEqual([
      { id: 'job-j1', title: 'AI Trainer Bahasa Indonesia', kind: 'Lowongan', page: 'Lowongan WFH/WFO' },
      { id: 'material-m1', title: 'Dasar Prompt', kind: 'Materi', page: 'Learning Center' },
    ]);
    expect(buildSearchResults('evaluator', jobs, materials, books)).toEqual([
      { id: 'job-j3', title: 'Search Evaluator', kind: 'Lowongan', page: 'Lowongan WFH/WFO' },
      { id: 'book-b1', title: 'Panduan Evaluator', kind: 'E-Book', page: 'Perpustakaan' },
    ]);
  });

  it('matches trimmed, case-folded substrings of title, company or category', () => {
    const same = buildSearchResults('ai trainer', jobs, materials, books);
    expect(buildSearchResults('  AI TRAINER ', jobs, materials, books)).toEqual(same);
    expect(buildSearchResults('rainer bahas', jobs, [], []).map((r) => r.id)).toEqual(['job-j1']);
    // Found through the company although the title is empty: the result's title is empty.
    expect(buildSearchResults('telus', jobs, [], [])).toEqual([
      { id: 'job-j2', title: '', kind: 'Lowongan', page: 'Lowongan WFH/WFO' },
    ]);
  });

  it('does not search a material or e-book by company, nor non-text fields', () => {
    const other: LiveRecord[] = [{ id: 'm9', judul: 'Lain', kategori: 'Lain', perusahaan: 'Outlier' }];
    expect(buildSearchResults('outlier', [], other, other)).toEqual([]);
    expect(buildSearchResults('42', jobs, [], [])).toEqual([]);
  });

  it.each([
    ['7 vacancies and 3 e-books', 7, 0, 3, ['Lowongan', 5, 'E-Book', 3]],
    ['7 of each kind', 7, 7, 7, ['Lowongan', 5, 'Materi', 4]],
    ['5 vacancies and 5 materials', 5, 5, 0, ['Lowongan', 5, 'Materi', 4]],
    ['2 vacancies, 6 materials, 6 e-books', 2, 6, 6, ['Lowongan', 2, 'Materi', 5, 'E-Book', 2]],
    ['no vacancies, 3 materials, 7 e-books', 0, 3, 7, ['Materi', 3, 'E-Book', 5]],
  ])('%s', (_label, jobCount, materialCount, bookCount, expected) => {
    const results = buildSearchResults(
      'cocok',
      records('Lowongan cocok', jobCount),
      records('Materi cocok', materialCount),
      records('Buku cocok', bookCount),
    );
    const runs: (string | number)[] = [];
    for (const kind of kinds(results)) {
      if (runs.at(-2) === kind) runs[runs.length - 1] = (runs.at(-1) as number) + 1;
      else runs.push(kind, 1);
    }
    expect(runs).toEqual(expected);
    // The first matches in delivered order are kept.
    expect(results[0].title).toMatch(/ 1$/);
  });

  it('keeps the delivered order and skips records that do not match', () => {
    const mixed: LiveRecord[] = [
      { id: 'a', judul: 'Cocok A' },
      { id: 'b', judul: 'Lain' },
      { id: 'c', judul: 'COCOK C' },
    ];
    expect(buildSearchResults('cocok', mixed, [], []).map((r) => r.id)).toEqual(['job-a', 'job-c']);
  });
});
