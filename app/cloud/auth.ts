// Sign-in for both deployments, through Google's `firebase/auth` SDK. The community server speaks the
// SDK's emulator protocol, so the same code serves both; only the connection differs.

import type { FirebaseApp } from 'firebase/app';
import {
  EmailAuthProvider,
  browserLocalPersistence,
  createUserWithEmailAndPassword,
  inMemoryPersistence,
  indexedDBLocalPersistence,
  initializeAuth,
  onAuthStateChanged,
  onIdTokenChanged,
  reauthenticateWithCredential,
  reload,
  sendEmailVerification,
  sendPasswordResetEmail,
  signInWithEmailAndPassword,
  signOut,
  updatePassword,
  updateProfile,
  type Auth,
  type User,
} from 'firebase/auth';
import type { CloudAuth, CloudAuthError, CloudUser, Unsubscribe } from './types';

/**
 * Where the sign-in is kept: `device` survives restarts (IndexedDB, else localStorage, else memory
 * when the page has neither); `memory` lasts as long as the page (tests).
 */
export type AuthPersistence = 'device' | 'memory';

export function startAuth(app: FirebaseApp, persistence: AuthPersistence = 'device'): Auth {
  return initializeAuth(app, {
    persistence:
      persistence === 'memory' ? inMemoryPersistence : [indexedDBLocalPersistence, browserLocalPersistence],
  });
}

export class AuthFailure extends Error implements CloudAuthError {
  constructor(
    readonly code: string,
    message: string,
  ) {
    super(message);
    this.name = 'CloudAuthError';
  }
}

export function toCloudUser(user: User): CloudUser {
  return {
    uid: user.uid,
    email: user.email,
    emailVerified: user.emailVerified,
    displayName: user.displayName,
    providerIds: user.providerData.map((info) => info.providerId),
  };
}

/** Any failure of an SDK call as a `CloudAuthError`, keeping the SDK's code and message. */
export function toAuthFailure(error: unknown): AuthFailure {
  if (error instanceof AuthFailure) return error;
  const code = (error as { code?: unknown } | null)?.code;
  const message = error instanceof Error ? error.message : String(error);
  return new AuthFailure(typeof code === 'string' && code ? code : 'auth/internal-error', message);
}

async function mapped<T>(call: () => Promise<T>): Promise<T> {
  try {
    return await call();
  } catch (error) {
    throw toAuthFailure(error);
  }
}

/** The signed-in member's ID token with its owner and expiry, as the live connection needs it. */
export interface IdToken {
  uid: string;
  token: string;
  /** Milliseconds since the epoch. */
  expiresAt: number;
}

export interface IdTokenSource {
  /** The current token (renewed by the SDK when it is about to expire), or null when nobody is signed in.
   *  Waits for the restored sign-in at start. */
  current(options?: { forceRefresh?: boolean }): Promise<IdToken | null>;
  /** Called on sign-in, sign-out and whenever the SDK renews the token. */
  onChange(listener: () => void): Unsubscribe;
}

export function idTokenSource(auth: Auth): IdTokenSource {
  return {
    async current(options) {
      await auth.authStateReady();
      const user = auth.currentUser;
      if (!user) return null;
      const result = await mapped(() => user.getIdTokenResult(options?.forceRefresh ?? false));
      return { uid: user.uid, token: result.token, expiresAt: Date.parse(result.expirationTime) };
    },
    onChange: (listener) => onIdTokenChanged(auth, () => listener()),
  };
}

export function createCloudAuth(auth: Auth): CloudAuth {
  const signedIn = (): User => {
    const user = auth.currentUser;
    if (!user) throw new AuthFailure('auth/no-current-user', 'Tidak ada anggota yang sedang masuk.');
    return user;
  };

  return {
    onAuthStateChanged: (listener) =>
      onAuthStateChanged(auth, (user) => listener(user ? toCloudUser(user) : null)),
    currentUser: () => (auth.currentUser ? toCloudUser(auth.currentUser) : null),
    signIn: (email, password) =>
      mapped(async () => toCloudUser((await signInWithEmailAndPassword(auth, email, password)).user)),
    createAccount: (email, password) =>
      mapped(async () => toCloudUser((await createUserWithEmailAndPassword(auth, email, password)).user)),
    sendPasswordReset: (email) => mapped(() => sendPasswordResetEmail(auth, email)),
    signOut: () => mapped(() => signOut(auth)),
    getIdToken: () => mapped(() => signedIn().getIdToken()),
    updateDisplayName: (displayName) => mapped(() => updateProfile(signedIn(), { displayName })),
    reauthenticate: (email, password) =>
      mapped(async () => {
        await reauthenticateWithCredential(signedIn(), EmailAuthProvider.credential(email, password));
      }),
    updatePassword: (newPassword) => mapped(() => updatePassword(signedIn(), newPassword)),
    sendEmailVerification: () => mapped(() => sendEmailVerification(signedIn())),
    reload: () =>
      mapped(async () => {
        await reload(signedIn());
        return auth.currentUser ? toCloudUser(auth.currentUser) : null;
      }),
  };
}
