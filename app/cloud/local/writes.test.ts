import { describe, expect, it } from 'vitest';
import { CloudTimestamp } from '../timestamp';
import { arrayUnion, serverTimestamp, type WriteFields } from '../types';
import { buildWrite, canonicalFieldPath, type WriteKind } from './writes';

const NAME = 'projects/nusakerja-local/databases/(default)/documents';

describe('canonicalFieldPath', () => {
  it.each<[string[], string]>([
    [['lastSeenAt'], 'lastSeenAt'],
    [['profil', 'nama_1'], 'profil.nama_1'],
    [['a.b'], '`a.b`'],
    [['1st'], '`1st`'],
    [['tanda`petik', 'garis\\miring'], '`tanda\\`petik`.`garis\\\\miring`'],
  ])('%j is %s', (segments, expected) => {
    expect(canonicalFieldPath(segments)).toBe(expected);
  });
});

describe('buildWrite', () => {
  it('set replaces the document: plain fields, sentinels as transforms, no mask, no precondition', () => {
    expect(
      buildWrite('set', 'users/u1', {
        email: 'a@b.id',
        createdAt: serverTimestamp(),
        profil: { kota: 'Bandung', diubah: serverTimestamp() },
      }),
    ).toEqual({
      update: {
        name: `${NAME}/users/u1`,
        fields: {
          email: { stringValue: 'a@b.id' },
          profil: { mapValue: { fields: { kota: { stringValue: 'Bandung' } } } },
        },
      },
      updateTransforms: [
        { fieldPath: 'createdAt', setToServerValue: 'REQUEST_TIME' },
        { fieldPath: 'profil.diubah', setToServerValue: 'REQUEST_TIME' },
      ],
    });
  });

  it('merge names every leaf in the mask, an empty map as a whole, and leaves transforms out of it', () => {
    const write = buildWrite('merge', 'notificationReads/u1', {
      ids: arrayUnion('p1', 'p2'),
      lastChatReadAt: serverTimestamp(),
      pref: { tema: 'gelap', ukuran: { teks: 2 } },
      kosong: {},
      'a.b': 1,
    });
    expect(write.updateMask).toEqual({ fieldPaths: ['pref.tema', 'pref.ukuran.teks', 'kosong', '`a.b`'] });
    expect(write.update.fields).toEqual({
      pref: {
        mapValue: {
          fields: {
            tema: { stringValue: 'gelap' },
            ukuran: { mapValue: { fields: { teks: { integerValue: '2' } } } },
          },
        },
      },
      kosong: { mapValue: { fields: {} } },
      'a.b': { integerValue: '1' },
    });
    expect(write.updateTransforms).toEqual([
      { fieldPath: 'ids', appendMissingElements: { values: [{ stringValue: 'p1' }, { stringValue: 'p2' }] } },
      { fieldPath: 'lastChatReadAt', setToServerValue: 'REQUEST_TIME' },
    ]);
    expect(write.currentDocument).toBeUndefined();
  });

  it('update with only a server timestamp sends an empty mask, so no other field is touched', () => {
    expect(buildWrite('update', 'users/u1', { lastSeenAt: serverTimestamp() })).toEqual({
      update: { name: `${NAME}/users/u1`, fields: {} },
      updateMask: { fieldPaths: [] },
      updateTransforms: [{ fieldPath: 'lastSeenAt', setToServerValue: 'REQUEST_TIME' }],
      currentDocument: { exists: true },
    });
  });

  it('update takes dotted keys as nested field paths and replaces a map value as a whole', () => {
    const write = buildWrite('update', 'chats/u1', {
      'profil.nama': 'Sari',
      'profil.kota': 'Medan',
      status: { aktif: true },
    });
    expect(write.updateMask).toEqual({ fieldPaths: ['profil.nama', 'profil.kota', 'status'] });
    expect(write.update.fields).toEqual({
      profil: { mapValue: { fields: { nama: { stringValue: 'Sari' }, kota: { stringValue: 'Medan' } } } },
      status: { mapValue: { fields: { aktif: { booleanValue: true } } } },
    });
  });

  it('create (add) requires that the document does not exist yet', () => {
    const write = buildWrite('create', 'chats/u1/messages/abc', {
      text: 'Halo',
      createdAt: serverTimestamp(),
      dikirim: new CloudTimestamp(1, 0),
    });
    expect(write.currentDocument).toEqual({ exists: false });
    expect(write.updateMask).toBeUndefined();
    expect(write.update.fields.dikirim).toEqual({ timestampValue: '1970-01-01T00:00:01Z' });
  });

  it.each<[string, WriteKind, string, WriteFields, string]>([
    [
      'a sentinel inside an array',
      'set',
      'users/u1',
      { a: [serverTimestamp()] },
      'tidak didukung di dalam array (a)',
    ],
    ['an empty field name', 'set', 'users/u1', { '': 1 }, 'Nama field kosong'],
    ['an empty segment in an update path', 'update', 'users/u1', { 'a..b': 1 }, 'Nama field kosong'],
    ['a collection path', 'set', 'users', { a: 1 }, 'Path dokumen tidak valid: "users"'],
    ['a path that climbs out', 'set', 'users/..', { a: 1 }, 'Path dokumen tidak valid'],
  ])('refuses %s', (_, kind, path, data, message) => {
    expect(() => buildWrite(kind, path, data)).toThrow(message);
  });
});
