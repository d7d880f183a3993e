import { describe, expect, it } from 'vitest';
import { buildQuery } from './query';

const ROOT = 'projects/nusakerja-local/databases/(default)/documents';

describe('buildQuery', () => {
  it('one equality condition is a field filter; no order, no limit', () => {
    expect(buildQuery({ collection: 'materi', where: [{ field: 'aktif', value: true }] })).toEqual({
      parent: ROOT,
      parentUrlPath: ROOT,
      structuredQuery: {
        from: [{ collectionId: 'materi' }],
        where: { fieldFilter: { field: { fieldPath: 'aktif' }, op: 'EQUAL', value: { booleanValue: true } } },
      },
    });
  });

  it('several conditions are an AND of field filters, with order and limit', () => {
    const { structuredQuery } = buildQuery({
      collection: 'attempts',
      where: [
        { field: 'uid', value: 'u1' },
        { field: 'skor', value: 80 },
      ],
      orderBy: { field: 'selesaiPada', direction: 'desc' },
      limit: 5,
    });
    expect(structuredQuery.where).toEqual({
      compositeFilter: {
        op: 'AND',
        filters: [
          { fieldFilter: { field: { fieldPath: 'uid' }, op: 'EQUAL', value: { stringValue: 'u1' } } },
          { fieldFilter: { field: { fieldPath: 'skor' }, op: 'EQUAL', value: { integerValue: '80' } } },
        ],
      },
    });
    expect(structuredQuery.orderBy).toEqual([
      { field: { fieldPath: 'selesaiPada' }, direction: 'DESCENDING' },
    ]);
    expect(structuredQuery.limit).toBe(5);
  });

  it('a subcollection is queried under its parent document', () => {
    const query = buildQuery({
      collection: 'chats/u 1/messages',
      orderBy: { field: 'createdAt', direction: 'asc' },
    });
    expect(query.parent).toBe(`${ROOT}/chats/u 1`);
    expect(query.parentUrlPath).toBe(`${ROOT}/chats/u%201`);
    expect(query.structuredQuery.from).toEqual([{ collectionId: 'messages' }]);
    expect(query.structuredQuery.orderBy?.[0].direction).toBe('ASCENDING');
  });

  it.each([
    ['a document path', { collection: 'users/u1' }, 'Path koleksi tidak valid'],
    ['a limit of 0', { collection: 'materi', limit: 0 }, 'Batas query tidak valid: 0'],
    ['a fractional limit', { collection: 'materi', limit: 2.5 }, 'Batas query tidak valid'],
    [
      'an empty field name',
      { collection: 'materi', where: [{ field: '', value: 1 }] },
      'Nama field tidak valid',
    ],
  ])('refuses %s', (_, querySpec, message) => {
    expect(() => buildQuery(querySpec)).toThrow(message);
  });
});
