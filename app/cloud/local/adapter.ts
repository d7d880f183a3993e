// The cloud services of the local deployment: the community server. Sign-in goes through the real
// `firebase/auth` SDK, connected to the server as its auth emulator; documents go over the server's
// REST API and live targets over its WebSocket.

import { deleteApp, initializeApp } from 'firebase/app';
import { connectAuthEmulator } from 'firebase/auth';
import { createCloudAuth, idTokenSource, startAuth, type AuthPersistence } from '../auth';
import type { CloudDocument, CloudDocuments, CloudServices, DocumentSnapshot, Unsubscribe } from '../types';
import { ListenChannel, type OpenSocket, type TargetHandlers, type TargetRequest } from './listen';
import {
  DOCUMENTS_ROOT,
  PROJECT_ID,
  collectionParts,
  documentName,
  documentUrl,
  idOfPath,
  pathOfName,
} from './paths';
import { buildQuery } from './query';
import { DocumentRequestError, documentRequests } from './rest';
import { failedListener } from '../failures';
import { isPlainObject } from '../objects';
import { decodeFields } from './values';
import { buildWrite, type RestWrite } from './writes';

/** Any non-empty key without ':' passes the SDK's check; the server accepts every key. */
const LOCAL_API_KEY = 'nusakerja-local-key';

export interface LocalCloudOptions {
  /** The community server's origin, e.g. "http://127.0.0.1:8790". */
  serverUrl: string;
  /** Name of the Firebase app instance; several may live in one page (tests). */
  appName?: string;
  persistence?: AuthPersistence;
  openSocket?: OpenSocket;
  fetch?: typeof fetch;
}

export interface LocalCloud extends CloudServices {
  /** Closes the live connection and the SDK instance (tests). */
  dispose(): Promise<void>;
}

/** A document id as Firestore makes them: 20 characters from letters and digits. */
export function generateDocumentId(): string {
  const alphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789';
  let id = '';
  while (id.length < 20) {
    for (const byte of crypto.getRandomValues(new Uint8Array(40))) {
      // 248 = 4 × 62: larger bytes are skipped so that every character is equally likely
      if (byte < 248 && id.length < 20) id += alphabet[byte % 62];
    }
  }
  return id;
}

function documentOf(raw: unknown): CloudDocument | null {
  if (!isPlainObject(raw) || typeof raw.name !== 'string') return null;
  const path = pathOfName(raw.name);
  return { id: idOfPath(path), path, fields: decodeFields(raw.fields) };
}

function documentsOf(raw: unknown): CloudDocument[] {
  if (!Array.isArray(raw)) return [];
  return raw.map(documentOf).filter((document): document is CloudDocument => document !== null);
}

function snapshotOf(path: string, raw: unknown): DocumentSnapshot {
  const document = documentOf(raw);
  return document
    ? { id: document.id, path, exists: true, fields: document.fields }
    : { id: idOfPath(path), path, exists: false, fields: null };
}

export function createLocalCloud(options: LocalCloudOptions): LocalCloud {
  const serverUrl = options.serverUrl.replace(/\/+$/, '');
  const app = initializeApp({ apiKey: LOCAL_API_KEY, projectId: PROJECT_ID }, options.appName);
  const auth = startAuth(app, options.persistence);
  connectAuthEmulator(auth, serverUrl, { disableWarnings: true });
  const tokens = idTokenSource(auth);
  const request = documentRequests(tokens, options.fetch);
  const channel = new ListenChannel({
    url: `${serverUrl.replace(/^http/, 'ws')}/v1/listen`,
    tokens,
    openSocket: options.openSocket,
  });

  /** Listens to a target; a request that cannot even be formed fails through `onError` as well. */
  const listen = (
    makeRequest: () => TargetRequest,
    snapshot: TargetHandlers['snapshot'],
    onError: (message: string) => void,
  ): Unsubscribe => {
    let target: TargetRequest;
    try {
      target = makeRequest();
    } catch (error) {
      return failedListener(error, onError);
    }
    return channel.listen(target, { snapshot, error: onError });
  };

  const commit = async (writes: RestWrite[]): Promise<void> => {
    await request('POST', `${serverUrl}/v1/${DOCUMENTS_ROOT}:commit`, { writes });
  };

  const documents: CloudDocuments = {
    listenQuery: (query, onNext, onError) =>
      listen(
        () => {
          const { parent, structuredQuery } = buildQuery(query);
          return { query: { parent, structuredQuery } };
        },
        (message) => onNext(documentsOf(message.documents)),
        onError,
      ),

    listenDocument: (path, onNext, onError) =>
      listen(
        () => ({ document: documentName(path) }),
        (message) => onNext(snapshotOf(path, message.document)),
        onError,
      ),

    async getDocument(path) {
      try {
        return snapshotOf(path, await request('GET', documentUrl(serverUrl, path)));
      } catch (error) {
        if (error instanceof DocumentRequestError && error.status === 404) return snapshotOf(path, null);
        throw error;
      }
    },

    async getQuery(query) {
      const { parentUrlPath, structuredQuery } = buildQuery(query);
      const results = await request('POST', `${serverUrl}/v1/${parentUrlPath}:runQuery`, { structuredQuery });
      return documentsOf(
        Array.isArray(results)
          ? results.map((result: unknown) => isPlainObject(result) && result.document)
          : [],
      );
    },

    async setDocument(path, fields, setOptions) {
      await commit([buildWrite(setOptions?.merge ? 'merge' : 'set', path, fields)]);
    },

    async updateDocument(path, fields) {
      await commit([buildWrite('update', path, fields)]);
    },

    async addDocument(collection, fields) {
      collectionParts(collection);
      const id = generateDocumentId();
      await commit([buildWrite('create', `${collection}/${id}`, fields)]);
      return id;
    },
  };

  return {
    auth: createCloudAuth(auth),
    documents,
    async dispose() {
      channel.dispose();
      await deleteApp(app);
    },
  };
}
