// The cloud services interface: the one contract between the views and whichever cloud
// (Firebase or the community server) the build was made for. Views import only this module
// and `useCloud`; they never import an SDK.

import type { CloudTimestamp } from './timestamp';

export type Unsubscribe = () => void;

/** The signed-in member as the views see it. */
export interface CloudUser {
  uid: string;
  email: string | null;
  emailVerified: boolean;
  displayName: string | null;
  /** Provider ids of the account, e.g. ["password"]. */
  providerIds: string[];
}

/** A failure of an authentication call: `code` is the SDK's code, e.g. "auth/invalid-credential". */
export interface CloudAuthError extends Error {
  code: string;
}

export interface CloudAuth {
  /** Called once with the restored member or null, then on every sign-in and sign-out. */
  onAuthStateChanged(listener: (user: CloudUser | null) => void): Unsubscribe;
  currentUser(): CloudUser | null;
  signIn(email: string, password: string): Promise<CloudUser>;
  createAccount(email: string, password: string): Promise<CloudUser>;
  sendPasswordReset(email: string): Promise<void>;
  signOut(): Promise<void>;
  /** The current member's ID token, cached while valid; fails when nobody is signed in. */
  getIdToken(): Promise<string>;
  updateDisplayName(displayName: string): Promise<void>;
  /** Re-authenticates the current member with an e-mail-and-password credential. */
  reauthenticate(email: string, password: string): Promise<void>;
  updatePassword(newPassword: string): Promise<void>;
  sendEmailVerification(): Promise<void>;
  /** Reloads the current member from the service and returns the fresh view of it. */
  reload(): Promise<CloudUser | null>;
}

/** Field values as the views see them: plain JSON-like data with timestamps as `CloudTimestamp`. */
export type FieldValue =
  null | boolean | number | string | CloudTimestamp | FieldValue[] | { [field: string]: FieldValue };

export type Fields = { [field: string]: FieldValue };

/** A document: its id (last path segment), its full slash path and its fields. */
export interface CloudDocument {
  id: string;
  path: string;
  fields: Fields;
}

/** A document listener's result: `exists` false and `fields` null when there is no document. */
export interface DocumentSnapshot {
  id: string;
  path: string;
  exists: boolean;
  fields: Fields | null;
}

/** A query over one collection (a slash path, possibly a subcollection such as "chats/u1/messages"). */
export interface QuerySpec {
  collection: string;
  /** Equality conditions, all of which must hold. */
  where?: ReadonlyArray<{ field: string; value: FieldValue }>;
  orderBy?: { field: string; direction: 'asc' | 'desc' };
  limit?: number;
}

/** Written in place of a value: the commit time of the write, set by the server. */
export class ServerTimestampValue {
  readonly kind = 'serverTimestamp';
}

/** Written in place of an array: adds the given elements that the stored array lacks. */
export class ArrayUnionValue {
  readonly kind = 'arrayUnion';
  constructor(readonly elements: readonly FieldValue[]) {}
}

export type WriteValue =
  FieldValue | ServerTimestampValue | ArrayUnionValue | WriteValue[] | { [field: string]: WriteValue };

export type WriteFields = { [field: string]: WriteValue };

export const serverTimestamp = (): ServerTimestampValue => new ServerTimestampValue();
export const arrayUnion = (...elements: FieldValue[]): ArrayUnionValue => new ArrayUnionValue(elements);

export interface CloudDocuments {
  /** Live query: the first result, then a new one after every change, until stopped. A failure goes
   *  once to `onError` with its message text and nothing more is delivered. Without `orderBy` the
   *  documents come in document-id order. */
  listenQuery(
    query: QuerySpec,
    onNext: (documents: CloudDocument[]) => void,
    onError: (message: string) => void,
  ): Unsubscribe;
  /** Live document: as `listenQuery`, for one document path. */
  listenDocument(
    path: string,
    onNext: (snapshot: DocumentSnapshot) => void,
    onError: (message: string) => void,
  ): Unsubscribe;
  getDocument(path: string): Promise<DocumentSnapshot>;
  getQuery(query: QuerySpec): Promise<CloudDocument[]>;
  /** Writes the whole document, or with `merge` only the given fields. */
  setDocument(path: string, fields: WriteFields, options?: { merge?: boolean }): Promise<void>;
  /** Changes the given fields of an existing document; fails when it does not exist. */
  updateDocument(path: string, fields: WriteFields): Promise<void>;
  /** Adds a document with a generated id to a collection and returns the id. */
  addDocument(collection: string, fields: WriteFields): Promise<string>;
}

export interface CloudServices {
  auth: CloudAuth;
  documents: CloudDocuments;
}
