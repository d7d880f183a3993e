// The cloud services of the firebase deployment: Google's Firebase Authentication and Cloud Firestore
// through the Firebase JS SDK. Only this deployment's build carries the Firestore SDK.

import { deleteApp, initializeApp } from 'firebase/app';
import { connectAuthEmulator } from 'firebase/auth';
import {
  Bytes,
  DocumentReference,
  GeoPoint,
  Timestamp,
  addDoc,
  arrayUnion,
  collection,
  connectFirestoreEmulator,
  doc,
  getDoc,
  getDocs,
  initializeFirestore,
  limit,
  onSnapshot,
  orderBy,
  query,
  serverTimestamp,
  setDoc,
  terminate,
  updateDoc,
  where,
  type DocumentData,
  type DocumentSnapshot as FirestoreDocumentSnapshot,
  type Firestore,
  type Query,
  type QueryConstraint,
  type QueryDocumentSnapshot,
  type SnapshotOptions,
} from 'firebase/firestore';
import { createCloudAuth, startAuth, type AuthPersistence } from '../auth';
import type { FirebaseWebConfig } from '../config';
import { failedListener } from '../failures';
import { defineField, isPlainObject } from '../objects';
import { CloudTimestamp } from '../timestamp';
import {
  ArrayUnionValue,
  ServerTimestampValue,
  type CloudDocument,
  type CloudDocuments,
  type CloudServices,
  type DocumentSnapshot,
  type FieldValue,
  type Fields,
  type QuerySpec,
  type Unsubscribe,
  type WriteFields,
  type WriteValue,
} from '../types';

export interface FirebaseCloudOptions {
  config: FirebaseWebConfig;
  /** Name of the Firebase app instance; several may live in one page (tests). */
  appName?: string;
  persistence?: AuthPersistence;
  /** Emulators in place of Google's services (tests). */
  emulators?: { authUrl: string; firestoreHost: string; firestorePort: number };
}

export interface FirebaseCloud extends CloudServices {
  dispose(): Promise<void>;
}

// A server timestamp not yet confirmed by the server reads as null.
const READ_OPTIONS: SnapshotOptions = { serverTimestamps: 'none' };

/** A Firestore value as the views see it; the same forms as the local deployment's REST decoding. */
export function fromFirestore(value: unknown): FieldValue {
  if (value === null || ['boolean', 'number', 'string'].includes(typeof value)) return value as FieldValue;
  if (value instanceof Timestamp) return new CloudTimestamp(value.seconds, value.nanoseconds);
  if (Array.isArray(value)) return value.map(fromFirestore);
  if (value instanceof GeoPoint) return { latitude: value.latitude, longitude: value.longitude };
  if (value instanceof Bytes) return value.toBase64();
  if (value instanceof DocumentReference) return value.path;
  if (isPlainObject(value)) return fieldsOf(value);
  return null;
}

function fieldsOf(data: DocumentData | undefined): Fields {
  const fields: Fields = {};
  for (const [key, value] of Object.entries(data ?? {})) defineField(fields, key, fromFirestore(value));
  return fields;
}

/** A value to write, with the interface's timestamps and sentinels turned into the SDK's. */
export function toFirestore(value: WriteValue): unknown {
  if (value instanceof ServerTimestampValue) return serverTimestamp();
  if (value instanceof ArrayUnionValue) return arrayUnion(...value.elements.map(toFirestore));
  if (value instanceof CloudTimestamp) return new Timestamp(value.seconds, value.nanoseconds);
  if (Array.isArray(value)) return value.map(toFirestore);
  if (isPlainObject(value)) {
    const data: DocumentData = {};
    for (const [key, child] of Object.entries(value))
      defineField(data, key, toFirestore(child as WriteValue));
    return data;
  }
  return value;
}

const dataOf = (fields: WriteFields): DocumentData => toFirestore(fields) as DocumentData;

function documentOf(snapshot: QueryDocumentSnapshot): CloudDocument {
  return { id: snapshot.id, path: snapshot.ref.path, fields: fieldsOf(snapshot.data(READ_OPTIONS)) };
}

function snapshotOf(snapshot: FirestoreDocumentSnapshot): DocumentSnapshot {
  const exists = snapshot.exists();
  return {
    id: snapshot.id,
    path: snapshot.ref.path,
    exists,
    fields: exists ? fieldsOf(snapshot.data(READ_OPTIONS)) : null,
  };
}

function queryOf(db: Firestore, querySpec: QuerySpec): Query {
  const constraints: QueryConstraint[] = (querySpec.where ?? []).map(({ field, value }) =>
    where(field, '==', toFirestore(value)),
  );
  if (querySpec.orderBy) constraints.push(orderBy(querySpec.orderBy.field, querySpec.orderBy.direction));
  if (querySpec.limit !== undefined) constraints.push(limit(querySpec.limit));
  return query(collection(db, querySpec.collection), ...constraints);
}

/** Starts a listener; a reference that cannot even be formed fails through `onError` as well. */
function listen(start: () => Unsubscribe, onError: (message: string) => void): Unsubscribe {
  try {
    return start();
  } catch (error) {
    return failedListener(error, onError);
  }
}

export function createFirebaseCloud(options: FirebaseCloudOptions): FirebaseCloud {
  const app = initializeApp(options.config, options.appName);
  const auth = startAuth(app, options.persistence);
  const db = initializeFirestore(app, {});
  if (options.emulators) {
    connectAuthEmulator(auth, options.emulators.authUrl, { disableWarnings: true });
    connectFirestoreEmulator(db, options.emulators.firestoreHost, options.emulators.firestorePort);
  }

  const documents: CloudDocuments = {
    listenQuery: (querySpec, onNext, onError) =>
      listen(
        () =>
          onSnapshot(
            queryOf(db, querySpec),
            (snapshot) => onNext(snapshot.docs.map(documentOf)),
            (error) => onError(error.message),
          ),
        onError,
      ),

    listenDocument: (path, onNext, onError) =>
      listen(
        () =>
          onSnapshot(
            doc(db, path),
            (snapshot) => onNext(snapshotOf(snapshot)),
            (error) => onError(error.message),
          ),
        onError,
      ),

    getDocument: async (path) => snapshotOf(await getDoc(doc(db, path))),

    getQuery: async (querySpec) => (await getDocs(queryOf(db, querySpec))).docs.map(documentOf),

    async setDocument(path, fields, setOptions) {
      await setDoc(doc(db, path), dataOf(fields), { merge: setOptions?.merge ?? false });
    },

    async updateDocument(path, fields) {
      await updateDoc(doc(db, path), dataOf(fields));
    },

    async addDocument(collectionPath, fields) {
      return (await addDoc(collection(db, collectionPath), dataOf(fields))).id;
    },
  };

  return {
    auth: createCloudAuth(auth),
    documents,
    async dispose() {
      await terminate(db);
      await deleteApp(app);
    },
  };
}
