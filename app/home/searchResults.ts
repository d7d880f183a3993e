import { textOf } from '../helpers/text';
import type { LiveRecord } from '../helpers/liveCollection';
import type { ViewId } from '../shell/menu';

export interface SearchResult {
  /** "job-", "material-" or "book-" followed by the document id. */
  id: string;
  title: string;
  kind: 'Lowongan' | 'Materi' | 'E-Book';
  page: ViewId;
}

const PER_KIND = 5;
const TOTAL = 9;

/** The search text as the search compares it: trimmed and lower-cased by the Indonesian rules. */
export function searchQueryOf(text: string): string {
  return text.trim().toLocaleLowerCase('id-ID');
}

function matchesAny(record: LiveRecord, fields: readonly string[], query: string): boolean {
  return fields.some((field) => textOf(record[field]).toLowerCase().includes(query));
}

function firstMatches(
  records: readonly LiveRecord[],
  fields: readonly string[],
  query: string,
  make: (record: LiveRecord) => SearchResult,
): SearchResult[] {
  const found: SearchResult[] = [];
  for (const record of records) {
    if (found.length === PER_KIND) break;
    if (matchesAny(record, fields, query)) found.push(make(record));
  }
  return found;
}

/**
 * The results for a search text: at most 5 vacancies, then at most 5 materials, then at most 5
 * e-books, each in delivered order, cut to 9 in all. An empty query finds nothing.
 */
export function buildSearchResults(
  text: string,
  jobs: readonly LiveRecord[],
  materials: readonly LiveRecord[],
  books: readonly LiveRecord[],
): SearchResult[] {
  const query = searchQueryOf(text);
  if (query === '') return [];
  const idOf = (record: LiveRecord) => textOf(record.id) || String(record.id);
  return [
    ...firstMatches(jobs, ['judul', 'perusahaan', 'kategori'], query, (record) => ({
      id: `job-${idOf(record)}`,
      title: textOf(record.judul),
      kind: 'Lowongan',
      page: 'Lowongan WFH/WFO',
    })),
    ...firstMatches(materials, ['judul', 'kategori'], query, (record) => ({
      id: `material-${idOf(record)}`,
      title: textOf(record.judul),
      kind: 'Materi',
      page: 'Learning Center',
    })),
    ...firstMatches(books, ['judul', 'kategori'], query, (record) => ({
      id: `book-${idOf(record)}`,
      title: textOf(record.judul),
      kind: 'E-Book',
      page: 'Perpustakaan',
    })),
  ].slice(0, TOTAL);
}
