import { describe, expect, it } from 'vitest';
import { collectionParts, documentUrl, pathOfName } from './paths';

describe('document paths', () => {
  it('encodes every segment of a document URL', () => {
    expect(documentUrl('http://127.0.0.1:8790', 'lowongan/a b?c#d')).toBe(
      'http://127.0.0.1:8790/v1/projects/nusakerja-local/databases/(default)/documents/lowongan/a%20b%3Fc%23d',
    );
  });

  it.each(['users', 'users/', '/users/u1', 'users//u1', 'users/.', 'users/..', 'users/__x__', ''])(
    'refuses the document path %j',
    (path) => {
      expect(() => documentUrl('http://x', path)).toThrow('Path dokumen tidak valid');
    },
  );

  it('splits a top-level collection and a subcollection', () => {
    expect(collectionParts('lowongan').collectionId).toBe('lowongan');
    expect(collectionParts('perpustakaan/b1/pdfFiles/v1/chunks')).toMatchObject({
      parent: 'projects/nusakerja-local/databases/(default)/documents/perpustakaan/b1/pdfFiles/v1',
      collectionId: 'chunks',
    });
  });

  it('reads the path from a resource name', () => {
    expect(pathOfName('projects/nusakerja-local/databases/(default)/documents/chats/u1/messages/m1')).toBe(
      'chats/u1/messages/m1',
    );
    expect(pathOfName('projects/lain/databases/(default)/documents/users/u2')).toBe('users/u2');
  });
});
