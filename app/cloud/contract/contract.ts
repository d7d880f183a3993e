// The cloud contract: one suite for the cloud services interface, run against every adapter with a
// real backend behind it. Each backend has the published documents of fixture.json and the
// community's access rules (a member reads and writes only their own documents).

import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest';
import type { AuthFailure } from '../auth';
import { CloudTimestamp } from '../timestamp';
import {
  arrayUnion,
  serverTimestamp,
  type CloudDocument,
  type CloudServices,
  type CloudUser,
  type DocumentSnapshot,
} from '../types';

export interface ContractCloud extends CloudServices {
  dispose(): Promise<void>;
}

export interface ContractBackend {
  /** A new instance of the adapter, with nobody signed in. */
  newCloud(): ContractCloud;
  /** Stops the backend and starts it again on the same address and data (when the backend can). */
  restart?: () => Promise<void>;
  stop(): Promise<void>;
}

const WAIT = { timeout: 15_000, interval: 20 };
const QUIET_MS = 1_500;

const pause = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

function recorder<T>() {
  const results: T[] = [];
  const errors: string[] = [];
  return {
    results,
    errors,
    onNext: (value: T) => void results.push(value),
    onError: (message: string) => void errors.push(message),
    last: (): T | undefined => results[results.length - 1],
  };
}

const ids = (documents: CloudDocument[] | undefined) => (documents ?? []).map((document) => document.id);

async function failureOf(promise: Promise<unknown>): Promise<AuthFailure> {
  return promise.then(
    () => {
      throw new Error('the call succeeded');
    },
    (error: unknown) => error as AuthFailure,
  );
}

export function describeCloudContract(
  name: string,
  startBackend: (() => Promise<ContractBackend>) | null,
): void {
  describe.skipIf(startBackend === null)(`cloud contract: ${name}`, () => {
    let backend: ContractBackend;
    let cloud: ContractCloud;
    let member: CloudUser;
    let email: string;
    const password = 'rahasia-kontrak-123';

    beforeAll(async () => {
      backend = await startBackend!();
      cloud = backend.newCloud();
      email = `kontrak-${Date.now()}-${Math.random().toString(36).slice(2, 8)}@contoh.id`;
      member = await cloud.auth.createAccount(`  ${email}`.trim(), password);
    }, 60_000);

    afterAll(async () => {
      await cloud?.dispose();
      await backend?.stop();
    });

    describe('sign-in', () => {
      it('reports the new member, with a cached ID token', async () => {
        expect(member).toMatchObject({ email, emailVerified: false, providerIds: ['password'] });
        expect(member.uid).not.toBe('');
        const states = recorder<CloudUser | null>();
        const stop = cloud.auth.onAuthStateChanged(states.onNext);
        await vi.waitFor(() => expect(states.last()?.uid).toBe(member.uid), WAIT);
        stop();
        const token = await cloud.auth.getIdToken();
        expect(token.split('.')).toHaveLength(3);
        expect(await cloud.auth.getIdToken()).toBe(token);
      });

      it('a second instance signs the same member in; failures carry the SDK codes', async () => {
        const other = backend.newCloud();
        try {
          expect((await failureOf(other.auth.signIn(email, 'salah-sekali'))).code).toBe(
            'auth/invalid-credential',
          );
          expect((await failureOf(other.auth.createAccount(email, password))).code).toBe(
            'auth/email-already-in-use',
          );
          expect((await failureOf(other.auth.getIdToken())).code).toBe('auth/no-current-user');
          expect((await other.auth.signIn(email, password)).uid).toBe(member.uid);
        } finally {
          await other.dispose();
        }
      });
    });

    describe('published collections', () => {
      it('a query with an equality condition delivers by document id; order and limit apply', async () => {
        const active = { collection: 'lowongan', where: [{ field: 'aktif', value: true }] };
        expect(ids(await cloud.documents.getQuery(active))).toEqual(['kontrak-a', 'kontrak-d']);
        const ordered = { ...active, orderBy: { field: 'urutan', direction: 'asc' as const } };
        expect(ids(await cloud.documents.getQuery(ordered))).toEqual(['kontrak-d', 'kontrak-a']);
        expect(ids(await cloud.documents.getQuery({ ...ordered, limit: 1 }))).toEqual(['kontrak-d']);
        const descending = { ...active, orderBy: { field: 'urutan', direction: 'desc' as const } };
        expect(ids(await cloud.documents.getQuery(descending))).toEqual(['kontrak-a', 'kontrak-d']);
      });

      it('a live query delivers the current records with their fields converted', async () => {
        const live = recorder<CloudDocument[]>();
        const stop = cloud.documents.listenQuery(
          { collection: 'lowongan', where: [{ field: 'aktif', value: true }] },
          live.onNext,
          live.onError,
        );
        await vi.waitFor(() => expect(live.results).toHaveLength(1), WAIT);
        stop();
        const [a, d] = live.results[0];
        expect(a).toMatchObject({ id: 'kontrak-a', path: 'lowongan/kontrak-a' });
        expect(a.fields).toMatchObject({ judul: 'AI Trainer Bahasa Indonesia', aktif: true, urutan: 2 });
        expect(a.fields.dibuatPada).toBeInstanceOf(CloudTimestamp);
        expect((a.fields.dibuatPada as CloudTimestamp).toDate().toISOString()).toBe(
          '2026-01-02T03:04:05.123Z',
        );
        expect((a.fields.dibuatPada as CloudTimestamp).toMillis()).toBeCloseTo(
          Date.UTC(2026, 0, 2, 3, 4, 5, 123) + 0.456,
          3,
        );
        expect(d.fields).toMatchObject({ urutan: 1.5, kota: ['Jakarta', 'Medan'] });
        expect(live.errors).toEqual([]);
      });
    });

    describe("the member's own documents", () => {
      it('a document listener reports a missing document, then the written one, until stopped', async () => {
        const path = `users/${member.uid}`;
        const live = recorder<DocumentSnapshot>();
        const stop = cloud.documents.listenDocument(path, live.onNext, live.onError);
        await vi.waitFor(() => expect(live.results).toHaveLength(1), WAIT);
        expect(live.results[0]).toEqual({ id: member.uid, path, exists: false, fields: null });

        await cloud.documents.setDocument(path, {
          email,
          createdAt: serverTimestamp(),
          lastSeenAt: serverTimestamp(),
        });
        await vi.waitFor(() => expect(live.last()?.fields?.createdAt).toBeInstanceOf(CloudTimestamp), WAIT);
        expect(live.last()).toMatchObject({ exists: true, fields: { email } });
        // A time not yet confirmed by the server reads as none, never as an estimate.
        for (const snapshot of live.results.slice(1)) {
          expect(
            snapshot.fields?.createdAt === null || snapshot.fields?.createdAt instanceof CloudTimestamp,
          ).toBe(true);
        }

        stop();
        const delivered = live.results.length;
        await cloud.documents.updateDocument(path, { lastSeenAt: serverTimestamp() });
        await pause(QUIET_MS);
        expect(live.results).toHaveLength(delivered);
        expect(live.errors).toEqual([]);
      });

      it('server timestamps are the commit time; an update touches only its own fields', async () => {
        const path = `users/${member.uid}`;
        const before = Date.now();
        await cloud.documents.setDocument(path, {
          email,
          createdAt: serverTimestamp(),
          lastSeenAt: serverTimestamp(),
        });
        const created = await cloud.documents.getDocument(path);
        const createdAt = created.fields?.createdAt as CloudTimestamp;
        expect(createdAt).toBeInstanceOf(CloudTimestamp);
        expect(createdAt.toMillis()).toBeGreaterThan(before - 60_000);
        expect(createdAt.toMillis()).toBeLessThan(Date.now() + 60_000);
        expect(createdAt.toDate().getTime()).toBe(Math.floor(createdAt.toMillis()));

        await pause(20);
        await cloud.documents.updateDocument(path, { lastSeenAt: serverTimestamp() });
        const updated = await cloud.documents.getDocument(path);
        expect(updated.fields?.email).toBe(email);
        expect(updated.fields?.createdAt).toEqual(createdAt);
        expect((updated.fields?.lastSeenAt as CloudTimestamp).toMillis()).toBeGreaterThan(
          createdAt.toMillis(),
        );
      });

      it('an update of a missing document fails and writes nothing', async () => {
        const path = `notificationReads/${member.uid}`;
        await expect(
          cloud.documents.updateDocument(path, { lastChatReadAt: serverTimestamp() }),
        ).rejects.toThrow();
        expect(await cloud.documents.getDocument(path)).toEqual({
          id: member.uid,
          path,
          exists: false,
          fields: null,
        });
      });

      it('a merge with an array union adds only the missing ids and keeps the other fields', async () => {
        const path = `notificationReads/${member.uid}`;
        await cloud.documents.setDocument(path, { ids: [], lastChatReadAt: serverTimestamp() });
        await cloud.documents.setDocument(path, { ids: arrayUnion('p1', 'p2') }, { merge: true });
        await cloud.documents.setDocument(path, { ids: arrayUnion('p2', 'p3') }, { merge: true });
        const reads = await cloud.documents.getDocument(path);
        expect(reads.fields?.ids).toEqual(['p1', 'p2', 'p3']);
        expect(reads.fields?.lastChatReadAt).toBeInstanceOf(CloudTimestamp);
      });

      it('values keep their types and timestamps their precision through a write and a read', async () => {
        const path = `users/${member.uid}`;
        const sample = {
          bulat: 3,
          negatif: -40,
          pecahan: 2.5,
          teks: 'Selamat pagi, Nusantara ✓',
          benar: true,
          kosong: null,
          daftar: [1, 'dua', false, null],
          peta: { dalam: { lagi: 'ya' } },
          waktu: new CloudTimestamp(1_767_323_045, 123_456_000),
        };
        await cloud.documents.setDocument(path, { contoh: sample }, { merge: true });
        const read = await cloud.documents.getDocument(path);
        expect(read.fields?.contoh).toEqual(sample);
        const waktu = (read.fields?.contoh as { waktu: CloudTimestamp }).waktu;
        expect(waktu).toBeInstanceOf(CloudTimestamp);
        expect(waktu.toDate().toISOString()).toBe('2026-01-02T03:04:05.123Z');
        expect(read.fields?.email).toBe(email);
      });

      it('add writes under a generated id; a live query sees the change and stops when told', async () => {
        const chat = `chats/${member.uid}`;
        const messages = `${chat}/messages`;
        await cloud.documents.setDocument(chat, {
          uid: member.uid,
          email,
          createdAt: serverTimestamp(),
          lastMessageAt: serverTimestamp(),
          lastMessagePreview: 'Halo admin',
          lastSender: 'member',
        });
        const live = recorder<CloudDocument[]>();
        const stop = cloud.documents.listenQuery(
          { collection: messages, orderBy: { field: 'createdAt', direction: 'desc' }, limit: 60 },
          live.onNext,
          live.onError,
        );
        await vi.waitFor(() => expect(live.results).toHaveLength(1), WAIT);
        expect(live.results[0]).toEqual([]);

        const message = (text: string) => ({
          senderUid: member.uid,
          senderRole: 'member',
          text,
          createdAt: serverTimestamp(),
        });
        const first = await cloud.documents.addDocument(messages, message('Halo admin'));
        expect(first).toMatch(/^[A-Za-z0-9]{20}$/);
        await vi.waitFor(() => expect(ids(live.last())).toEqual([first]), WAIT);
        const second = await cloud.documents.addDocument(messages, message('Pesan kedua'));
        expect(second).not.toBe(first);
        await vi.waitFor(() => {
          expect(ids(live.last())).toEqual([second, first]);
          expect(live.last()?.[0].fields.createdAt).toBeInstanceOf(CloudTimestamp);
        }, WAIT);
        expect(live.last()?.[0]).toMatchObject({
          path: `${messages}/${second}`,
          fields: { text: 'Pesan kedua' },
        });

        stop();
        const delivered = live.results.length;
        await cloud.documents.addDocument(messages, message('Sesudah berhenti'));
        await pause(QUIET_MS);
        expect(live.results).toHaveLength(delivered);
        expect(live.errors).toEqual([]);

        const stored = await cloud.documents.getDocument(`${messages}/${first}`);
        expect(stored).toMatchObject({
          id: first,
          exists: true,
          fields: { text: 'Halo admin', senderRole: 'member' },
        });
      });
    });

    describe('refusals', () => {
      it.each([
        ['the document of another member', { document: 'users/anggota-lain' }],
        ['attempts without a filter on the own uid', { query: { collection: 'attempts' } }],
      ])('a refused target (%s) reaches the error callback once and nothing else', async (_, target) => {
        const live = recorder<unknown>();
        const stop =
          'document' in target
            ? cloud.documents.listenDocument(target.document, live.onNext, live.onError)
            : cloud.documents.listenQuery(target.query, live.onNext, live.onError);
        await vi.waitFor(() => expect(live.errors).toHaveLength(1), WAIT);
        expect(live.errors[0]).not.toBe('');
        await pause(QUIET_MS);
        expect(live.errors).toHaveLength(1);
        expect(live.results).toEqual([]);
        stop();
      });

      it('a refused one-time read fails with a message text', async () => {
        await expect(cloud.documents.getDocument('users/anggota-lain')).rejects.toThrow(/\S/);
      });
    });

    describe('connection', () => {
      it('after the backend restarts, live targets come back with their current results and no error', async (context) => {
        if (!backend.restart) {
          context.skip();
          return;
        }
        const path = `users/${member.uid}`;
        const live = recorder<DocumentSnapshot>();
        const stop = cloud.documents.listenDocument(path, live.onNext, live.onError);
        await vi.waitFor(() => expect(live.results).toHaveLength(1), WAIT);

        await backend.restart();
        await cloud.documents.setDocument(path, { setelahRestart: true }, { merge: true });
        await vi.waitFor(() => expect(live.last()?.fields?.setelahRestart).toBe(true), {
          ...WAIT,
          timeout: 30_000,
        });
        expect(live.errors).toEqual([]);
        stop();
      }, 45_000);
    });
  });
}
