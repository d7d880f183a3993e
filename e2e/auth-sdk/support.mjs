// Shared set-up of the SDK tests: a fresh Auth instance of the real firebase/auth SDK connected
// to the community server named by AUTH_SDK_SERVER (started by scripts/tests.d/auth-sdk.sh).

import { randomUUID } from 'node:crypto';
import { deleteApp, initializeApp } from 'firebase/app';
import { connectAuthEmulator, getAuth } from 'firebase/auth';

export const SERVER = process.env.AUTH_SDK_SERVER;
if (!SERVER) throw new Error('AUTH_SDK_SERVER is not set: run scripts/tests.d/auth-sdk.sh');

export const PROJECT = 'nusakerja-local';
export const PASSWORD = 'rahasia-123';

const apps = [];

/** A new app with its own Auth instance (in-memory persistence under Node), as a second device. */
export function newAuth() {
  const app = initializeApp({ apiKey: 'sdk-test-key', projectId: PROJECT }, `app-${randomUUID()}`);
  apps.push(app);
  const auth = getAuth(app);
  connectAuthEmulator(auth, SERVER, { disableWarnings: true });
  return auth;
}

export async function closeAll() {
  await Promise.all(apps.splice(0).map((app) => deleteApp(app)));
}

/** A fresh address; the local part is mixed case because the SDK sends addresses as typed. */
export function uniqueEmail(label) {
  return `${label}.${randomUUID().slice(0, 8)}@Contoh.ID`;
}

/** The outstanding codes mailed to an address, from the emulator endpoint. */
export async function oobCodesFor(email, requestType) {
  const response = await fetch(`${SERVER}/emulator/v1/projects/${PROJECT}/oobCodes`);
  if (!response.ok) throw new Error(`oobCodes answered ${response.status}`);
  const { oobCodes } = await response.json();
  return oobCodes.filter((code) => code.email === email.toLowerCase() && code.requestType === requestType);
}

/** The error code of a rejected promise (fails when it resolves). */
export async function errorCode(promise) {
  try {
    await promise;
  } catch (error) {
    return error.code;
  }
  throw new Error('expected the call to fail');
}

/** Decodes the payload of an ID token as the SDK does. */
export function claimsOf(idToken) {
  return JSON.parse(Buffer.from(idToken.split('.')[1], 'base64url').toString('utf8'));
}
