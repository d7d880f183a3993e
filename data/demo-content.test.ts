// @vitest-environment node
// Checks the generated content files against the app's own readers: the REST value decoding, the
// PDF assembly of the library, the cover rule and the vacancy filter. Regenerate the files with
// `node data/generate-demo.mjs` after changing the generator.

import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { decodeFields, decodeTimestamp } from '../app/cloud/local/values';
import { CloudTimestamp } from '../app/cloud/timestamp';
import type { CloudDocument, FieldValue, QuerySpec } from '../app/cloud/types';
import { recordOf, type LiveRecord } from '../app/helpers/liveCollection';
import { textOf } from '../app/helpers/text';
import { BASE64_ERROR } from '../features/catalogue/base64';
import { coverImageData } from '../features/catalogue/cover';
import { assemblePdf, assemblyFailureText, numberFrom } from '../features/catalogue/pdfAssembly';
import {
  ELIGIBILITY_OPTIONS,
  WORK_MODE_OPTIONS,
  filterVacancies,
  indexVacancies,
  INITIAL_FILTERS,
} from '../features/catalogue/vacancyFilter';

interface RawDocument {
  path: string;
  fields: Record<string, unknown>;
}

interface RawQuestion {
  id: unknown;
  pertanyaan: unknown;
  opsi: unknown;
  jawaban: unknown;
  gambar?: unknown;
}

interface ContentFile {
  documents: RawDocument[];
  questionBanks: Record<string, RawQuestion[]>;
}

const DEMO_PATH = join(import.meta.dirname, 'demo', 'demo-content.json');
const BROKEN_PATH = join(import.meta.dirname, 'test', 'broken-pdf.json');
const DOCUMENT_LIMIT = 1024 * 1024;
const JPEG_PREFIX = 'data:image/jpeg;base64,';

const load = (path: string): ContentFile => JSON.parse(readFileSync(path, 'utf8')) as ContentFile;
const demo = load(DEMO_PATH);
const broken = load(BROKEN_PATH);

/** Problems of one REST-encoded value; empty when it is well formed. */
function valueProblems(value: unknown, where: string): string[] {
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return [`${where}: not an object`];
  const keys = Object.keys(value);
  if (keys.length !== 1) return [`${where}: ${keys.length} value kinds`];
  const [kind] = keys;
  const payload = (value as Record<string, unknown>)[kind];
  switch (kind) {
    case 'stringValue':
      return typeof payload === 'string' ? [] : [`${where}: stringValue is no string`];
    case 'integerValue':
      return typeof payload === 'string' && /^-?\d+$/.test(payload) ? [] : [`${where}: bad integerValue`];
    case 'doubleValue':
      return typeof payload === 'number' && Number.isFinite(payload) ? [] : [`${where}: bad doubleValue`];
    case 'booleanValue':
      return typeof payload === 'boolean' ? [] : [`${where}: bad booleanValue`];
    case 'nullValue':
      return payload === null ? [] : [`${where}: bad nullValue`];
    case 'timestampValue':
      return typeof payload === 'string' && payload.endsWith('Z') && decodeTimestamp(payload)
        ? []
        : [`${where}: bad timestampValue`];
    case 'mapValue': {
      const fields = (payload as { fields?: unknown } | null)?.fields ?? {};
      return Object.entries(fields as object).flatMap(([k, v]) => valueProblems(v, `${where}.${k}`));
    }
    case 'arrayValue': {
      const values = (payload as { values?: unknown } | null)?.values ?? [];
      if (!Array.isArray(values)) return [`${where}: arrayValue.values is no list`];
      return values.flatMap((v, i) => valueProblems(v, `${where}[${i}]`));
    }
    default:
      return [`${where}: unknown kind ${kind}`];
  }
}

function documentProblems(document: RawDocument): string[] {
  const segments = document.path.split('/');
  const problems: string[] = [];
  if (segments.length % 2 !== 0) problems.push(`${document.path}: odd number of segments`);
  if (segments.some((s) => s === '' || s === '.' || s === '..'))
    problems.push(`${document.path}: bad segment`);
  if (Buffer.byteLength(JSON.stringify(document.fields)) >= DOCUMENT_LIMIT) {
    problems.push(`${document.path}: over 1 MiB`);
  }
  for (const [name, value] of Object.entries(document.fields)) {
    problems.push(...valueProblems(value, `${document.path}#${name}`));
  }
  return problems;
}

function decoded(file: ContentFile): CloudDocument[] {
  return file.documents.map(({ path, fields }) => ({
    id: path.slice(path.lastIndexOf('/') + 1),
    path,
    fields: decodeFields(fields),
  }));
}

const parentOf = (path: string) => path.slice(0, path.lastIndexOf('/'));

/** Firestore's order of value types: null, booleans, numbers, timestamps, strings, then the rest. */
function typeRank(value: FieldValue): number {
  if (value === null) return 0;
  if (typeof value === 'boolean') return 1;
  if (typeof value === 'number') return 2;
  if (value instanceof CloudTimestamp) return 3;
  if (typeof value === 'string') return 4;
  return 5;
}

function compareValues(a: FieldValue, b: FieldValue): number {
  const rank = typeRank(a) - typeRank(b);
  if (rank !== 0) return rank;
  if (typeof a === 'number' && typeof b === 'number') return a - b;
  if (typeof a === 'string' && typeof b === 'string') return a < b ? -1 : a > b ? 1 : 0;
  return 0;
}

/** A one-time query over the file's documents, as the server answers the chunk query. */
function queryOver(documents: CloudDocument[]) {
  return {
    getQuery(query: QuerySpec): Promise<CloudDocument[]> {
      const order = query.orderBy;
      const result = documents
        .filter((d) => parentOf(d.path) === query.collection)
        .filter((d) => !order || order.field in d.fields)
        .sort((a, b) => {
          const byValue = order ? compareValues(a.fields[order.field], b.fields[order.field]) : 0;
          return byValue !== 0 ? byValue : a.path < b.path ? -1 : 1;
        });
      return Promise.resolve(result);
    },
  };
}

/** The records a live collection delivers: the top-level documents whose `aktif` is true. */
function delivered(documents: CloudDocument[], collection: string): LiveRecord[] {
  return documents
    .filter((d) => parentOf(d.path) === collection && d.fields.aktif === true)
    .map((d) => recordOf(d));
}

function assemble(documents: CloudDocument[], book: LiveRecord) {
  return assemblePdf(queryOver(documents), {
    bookId: String(book.id),
    pdfVersion: textOf(book.pdfVersion),
    pdfSize: book.pdfSize,
    pdfChunkCount: book.pdfChunkCount,
  });
}

const isJpeg = (bytes: Buffer) =>
  bytes.length > 4 &&
  bytes[0] === 0xff &&
  bytes[1] === 0xd8 &&
  bytes.at(-2) === 0xff &&
  bytes.at(-1) === 0xd9;

const jpegBytes = (dataUrl: string) => Buffer.from(dataUrl.slice(JPEG_PREFIX.length), 'base64');

describe.each([
  ['demo content', demo],
  ['broken e-book file', broken],
])('%s', (_, file) => {
  it('is a content file of unique, valid document paths with well-formed values', () => {
    expect(Array.isArray(file.documents)).toBe(true);
    expect(typeof file.questionBanks).toBe('object');
    expect(file.documents.flatMap(documentProblems)).toEqual([]);
    const paths = file.documents.map((d) => d.path);
    expect(new Set(paths).size).toBe(paths.length);
  });
});

describe('demo content', () => {
  const documents = decoded(demo);
  const vacancies = delivered(documents, 'lowongan');
  const materials = delivered(documents, 'materi');
  const books = delivered(documents, 'perpustakaan');
  const assessments = delivered(documents, 'assessments');

  it('stays small enough to load quickly', () => {
    expect(readFileSync(DEMO_PATH).length).toBeLessThan(5 * 1024 * 1024);
  });

  describe('vacancies', () => {
    const indexed = indexVacancies(vacancies);

    it.each(WORK_MODE_OPTIONS.filter((o) => o !== 'Semua'))(
      'offer a vacancy for the work mode "%s"',
      (mode) => {
        expect(filterVacancies(indexed, { ...INITIAL_FILTERS, workMode: mode })).not.toEqual([]);
      },
    );

    it.each(ELIGIBILITY_OPTIONS.filter((o) => o !== 'Semua'))(
      'offer a vacancy for the eligibility "%s"',
      (option) => {
        expect(filterVacancies(indexed, { ...INITIAL_FILTERS, eligibility: option })).not.toEqual([]);
      },
    );

    const raw = demo.documents.filter((d) => parentOf(d.path) === 'lowongan').map((d) => d.fields);
    it.each<[string, (fields: Record<string, unknown>) => boolean]>([
      ['a withdrawn vacancy (aktif false)', (f) => JSON.stringify(f.aktif) === '{"booleanValue":false}'],
      ['a draft whose aktif is the text "true"', (f) => JSON.stringify(f.aktif) === '{"stringValue":"true"}'],
      [
        'eligibility stored as a number',
        (f) => f.kelayakanIndonesia !== undefined && 'integerValue' in (f.kelayakanIndonesia as object),
      ],
      [
        'eligibility in capitals ("YA")',
        (f) => JSON.stringify(f.kelayakanIndonesia) === '{"stringValue":"YA"}',
      ],
      [
        'work mode in small letters ("remote")',
        (f) => JSON.stringify(f.modeKerja) === '{"stringValue":"remote"}',
      ],
      ['a vacancy without updatedAt', (f) => f.aktif !== undefined && f.updatedAt === undefined],
    ])('include %s', (_, holds) => {
      expect(raw.some(holds)).toBe(true);
    });

    it('never deliver the draft whose aktif is a text', () => {
      expect(vacancies.map((v) => v.id)).not.toContain('lw-91-draf-uji-coba');
      expect(vacancies.every((v) => v.aktif === true)).toBe(true);
    });
  });

  describe('covers', () => {
    const withCover = documents.filter((d) => d.fields.sampulDataUrl !== undefined);

    it('are JPEG data URLs under the cover bound that decode to JPEG files', () => {
      for (const { path, fields } of withCover) {
        const cover = coverImageData(fields.sampulDataUrl);
        expect(cover, path).not.toBeNull();
        expect(isJpeg(jpegBytes(cover as string)), path).toBe(true);
      }
    });
  });

  describe('materials', () => {
    it.each<[string, (m: LiveRecord) => boolean]>([
      ['with a cover', (m) => coverImageData(m.sampulDataUrl) !== null],
      ['without a cover', (m) => coverImageData(m.sampulDataUrl) === null],
      ['with text and a link', (m) => textOf(m.isi).trim() !== '' && textOf(m.urlMateri) !== ''],
      ['with a link only', (m) => textOf(m.isi).trim() === '' && textOf(m.urlMateri) !== ''],
      ['with text only', (m) => textOf(m.isi).trim() !== '' && textOf(m.urlMateri) === ''],
    ])('include one %s', (_, holds) => {
      expect(materials.some(holds)).toBe(true);
    });

    it('link to https addresses only', () => {
      const links = materials.map((m) => textOf(m.urlMateri)).filter((url) => url !== '');
      expect(links.filter((url) => !url.startsWith('https://'))).toEqual([]);
    });
  });

  describe('e-books', () => {
    const storedPdfBooks = books.filter((b) => textOf(b.urlUnduh) === '' && textOf(b.pdfVersion) !== '');

    it.each<[string, (b: LiveRecord) => boolean]>([
      ['read through a link', (b) => textOf(b.urlUnduh).startsWith('https://')],
      ['read from a stored PDF', (b) => storedPdfBooks.includes(b)],
      [
        'read as plain text',
        (b) => textOf(b.urlUnduh) === '' && textOf(b.pdfVersion) === '' && textOf(b.isi) !== '',
      ],
      ['with a long description', (b) => textOf(b.deskripsi).split('\n').length > 5],
    ])('include one %s', (_, holds) => {
      expect(books.some(holds)).toBe(true);
    });

    it('store PDFs that the library reassembles into the registered number of bytes', async () => {
      for (const book of storedPdfBooks) {
        const pdf = await assemble(documents, book);
        expect(pdf.length, String(book.id)).toBe(numberFrom(book.pdfSize));
        expect(Buffer.from(pdf.subarray(0, 5)).toString('latin1')).toBe('%PDF-');
      }
    });

    it('split the guide into at least three chunks', () => {
      const guide = books.find((b) => b.id === 'bk-02-panduan-evaluasi-respons');
      expect(guide).toBeDefined();
      const chunks = documents.filter(
        (d) =>
          parentOf(d.path) ===
          `perpustakaan/${String(guide?.id)}/pdfFiles/${textOf(guide?.pdfVersion)}/chunks`,
      );
      expect(chunks.length).toBeGreaterThanOrEqual(3);
      expect(numberFrom(guide?.pdfChunkCount)).toBe(chunks.length);
    });

    it('store real multi-page PDFs that pdf.js opens, titled as the book', async () => {
      // pdf.js 6 expects Promise.withResolvers, which Node 20 lacks
      const promises = Promise as unknown as { withResolvers?: () => unknown };
      promises.withResolvers ??= () => {
        const resolvers: Record<string, unknown> = {};
        resolvers.promise = new Promise((resolve, reject) => Object.assign(resolvers, { resolve, reject }));
        return resolvers;
      };
      const pdfjs = await import('pdfjs-dist/legacy/build/pdf.mjs');
      for (const book of storedPdfBooks) {
        const data = await assemble(documents, book);
        const loading = pdfjs.getDocument({ data, verbosity: 0 });
        const pdf = await loading.promise;
        expect(pdf.numPages, String(book.id)).toBeGreaterThanOrEqual(2);
        const text = await (await pdf.getPage(1)).getTextContent();
        const words = text.items.map((item) => ('str' in item ? item.str : '')).join(' ');
        expect(words).toContain(textOf(book.judul));
        await loading.destroy();
      }
    });
  });

  describe('assessments and question banks', () => {
    it('have exactly one bank per assessment', () => {
      const ids = documents.filter((d) => parentOf(d.path) === 'assessments').map((d) => d.id);
      expect(Object.keys(demo.questionBanks).sort()).toEqual(ids.sort());
    });

    it('include an assessment of two minutes for trying the deadline', () => {
      expect(assessments.some((a) => numberFrom(a.durasiMenit) === 2)).toBe(true);
    });

    it.each(Object.keys(demo.questionBanks))('bank "%s" holds well-formed four-option questions', (id) => {
      const bank = demo.questionBanks[id];
      const assessment = assessments.find((a) => a.id === id);
      expect(bank.length).toBeGreaterThanOrEqual(Math.max(40, numberFrom(assessment?.jumlahSoal)));
      expect(new Set(bank.map((q) => q.id)).size).toBe(bank.length);
      for (const q of bank) {
        const where = String(q.id);
        expect(typeof q.id === 'string' && q.id !== '', where).toBe(true);
        expect(typeof q.pertanyaan === 'string' && q.pertanyaan.trim() !== '', where).toBe(true);
        expect(Array.isArray(q.opsi) && q.opsi.length === 4, where).toBe(true);
        const options = q.opsi as unknown[];
        expect(
          options.every((o) => typeof o === 'string' && o.trim() !== ''),
          where,
        ).toBe(true);
        expect(new Set(options).size, where).toBe(4);
        expect(
          Number.isInteger(q.jawaban) && (q.jawaban as number) >= 0 && (q.jawaban as number) < 4,
          where,
        ).toBe(true);
        if (q.gambar !== undefined) {
          expect(typeof q.gambar === 'string' && q.gambar.startsWith(JPEG_PREFIX), where).toBe(true);
          expect(isJpeg(jpegBytes(q.gambar as string)), where).toBe(true);
        }
      }
      expect(bank.some((q) => q.gambar !== undefined)).toBe(true);
    });
  });

  describe('community collections', () => {
    it('publish announcements with an update time', () => {
      const timed = delivered(documents, 'pengumuman').filter((a) => a.updatedAt instanceof CloudTimestamp);
      expect(timed.length).toBeGreaterThanOrEqual(3);
    });

    it('publish contacts with https links only', () => {
      const contacts = delivered(documents, 'kontak');
      expect(contacts).not.toEqual([]);
      expect(contacts.filter((c) => !textOf(c.url).startsWith('https://'))).toEqual([]);
    });

    it.each(['bantuan', 'rencanaFitur'])('publish entries in "%s"', (collection) => {
      expect(delivered(documents, collection)).not.toEqual([]);
    });
  });
});

describe('broken e-book file', () => {
  const documents = decoded(broken);
  const books = delivered(documents, 'perpustakaan');
  const EXPECTED = 'Pesan yang diharapkan: Gagal membuka e-book: ';

  it.each(books.map((b) => [String(b.id), b] as const))(
    '%s fails with the text its description names',
    async (_, book) => {
      const description = textOf(book.deskripsi);
      expect(description.startsWith(EXPECTED)).toBe(true);
      const named = description.slice(EXPECTED.length);
      const expected = named === '(pesan pengurai Base64)' ? BASE64_ERROR : named;
      const failure = await assemble(documents, book).then(
        () => null,
        (error: unknown) => assemblyFailureText(error),
      );
      expect(failure).toBe(expected);
    },
  );
});
