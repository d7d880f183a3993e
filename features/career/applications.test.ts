import { describe, expect, it } from 'vitest';
import { parseApplications, trackedJobIds, withTrackedVacancy, type ApplicationEntry } from './applications';

describe('parseApplications', () => {
  it.each([
    ['no text', null, []],
    ['bad JSON', '[{', []],
    ['an object', '{"id":"a"}', []],
    ['a number', '7', []],
    ['an array as it stands', '[{"id":"a"},3]', [{ id: 'a' }, 3]],
  ])('%s', (_name, text, expected) => {
    expect(parseApplications(text)).toEqual(expected);
  });
});

describe('trackedJobIds', () => {
  it('keeps the non-empty text jobIds and skips entries without one', () => {
    expect(
      trackedJobIds([
        { jobId: 'j1' },
        { id: 'own' },
        { jobId: '' },
        { jobId: 4 },
        null,
        'x',
        { jobId: 'j2' },
      ]),
    ).toEqual(['j1', 'j2']);
  });
});

describe('withTrackedVacancy', () => {
  const now = new Date(Date.UTC(2025, 0, 31, 8, 15, 30, 123));
  const existing: ApplicationEntry = {
    id: 'e1',
    jobId: 'j1',
    judul: 'A',
    perusahaan: 'B',
    status: 'Dilamar',
    dibuatPada: '2025-01-01T00:00:00.000Z',
    diperbaruiPada: '2025-01-02T00:00:00.000Z',
  };

  it('puts a new entry at the front with the texts as passed and the time in ISO form', () => {
    const next = withTrackedVacancy(
      [existing],
      { id: 'j2', judul: ' Judul ', perusahaan: '' },
      now,
      () => 'n1',
    );
    expect(next).toEqual([
      {
        id: 'n1',
        jobId: 'j2',
        judul: ' Judul ',
        perusahaan: '',
        status: 'Disimpan',
        dibuatPada: '2025-01-31T08:15:30.123Z',
        diperbaruiPada: '2025-01-31T08:15:30.123Z',
      },
      existing,
    ]);
  });

  it('changes nothing for a vacancy that already has an entry', () => {
    expect(withTrackedVacancy([existing], { id: 'j1', judul: 'X', perusahaan: 'Y' }, now)).toBeNull();
  });
});
