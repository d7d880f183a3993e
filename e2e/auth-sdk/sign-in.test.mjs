// Sign-up and sign-in through the real firebase/auth SDK: replies, token claims and the error
// codes the sign-in screen maps to its texts.

import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import {
  createUserWithEmailAndPassword,
  getAdditionalUserInfo,
  getIdTokenResult,
  onAuthStateChanged,
  signInWithEmailAndPassword,
  signOut,
} from 'firebase/auth';
import { PASSWORD, closeAll, errorCode, newAuth, uniqueEmail } from './support.mjs';

after(closeAll);

test('sign-up creates a canonical account and signs it in', async () => {
  const auth = newAuth();
  const email = uniqueEmail('Daftar');
  const credential = await createUserWithEmailAndPassword(auth, email, PASSWORD);
  const { user } = credential;
  assert.equal(auth.currentUser, user);
  assert.equal(user.email, email.toLowerCase());
  assert.equal(user.uid.length, 28);
  assert.equal(user.emailVerified, false);
  assert.equal(user.isAnonymous, false);
  assert.deepEqual(
    user.providerData.map((provider) => [provider.providerId, provider.uid]),
    [['password', email.toLowerCase()]],
  );
  assert.equal(getAdditionalUserInfo(credential).isNewUser, true);
  assert.ok(Date.parse(user.metadata.creationTime) > 0);

  const token = await getIdTokenResult(user);
  assert.equal(token.signInProvider, 'password');
  assert.equal(token.claims.sub, user.uid);
  assert.equal(token.claims.aud, 'nusakerja-local');
  assert.equal(Date.parse(token.expirationTime) - Date.parse(token.issuedAtTime), 3600_000);
});

test('sign-in accepts the address in another case and survives sign-out and back', async () => {
  const email = uniqueEmail('Masuk');
  const created = await createUserWithEmailAndPassword(newAuth(), email, PASSWORD);
  const auth = newAuth();
  const states = [];
  const stop = onAuthStateChanged(auth, (user) => states.push(user?.uid ?? null));
  const credential = await signInWithEmailAndPassword(auth, email.toUpperCase(), PASSWORD);
  assert.equal(credential.user.uid, created.user.uid);
  assert.equal(getAdditionalUserInfo(credential).isNewUser, false);
  await signOut(auth);
  assert.equal(auth.currentUser, null);
  await signInWithEmailAndPassword(auth, email, PASSWORD);
  stop();
  assert.deepEqual(states, [null, created.user.uid, null, created.user.uid]);
});

test('wrong password and unknown address both give auth/invalid-credential', async () => {
  const email = uniqueEmail('Salah');
  await createUserWithEmailAndPassword(newAuth(), email, PASSWORD);
  const auth = newAuth();
  assert.equal(
    await errorCode(signInWithEmailAndPassword(auth, email, 'bukan-ini')),
    'auth/invalid-credential',
  );
  assert.equal(
    await errorCode(signInWithEmailAndPassword(auth, uniqueEmail('TidakAda'), PASSWORD)),
    'auth/invalid-credential',
  );
  assert.equal(await errorCode(signInWithEmailAndPassword(auth, email, '')), 'auth/missing-password');
  assert.equal(
    await errorCode(signInWithEmailAndPassword(auth, 'bukan-email', PASSWORD)),
    'auth/invalid-email',
  );
  assert.equal(auth.currentUser, null);
});

test('an address registered in other case is auth/email-already-in-use', async () => {
  const email = uniqueEmail('Ganda');
  await createUserWithEmailAndPassword(newAuth(), email, PASSWORD);
  assert.equal(
    await errorCode(createUserWithEmailAndPassword(newAuth(), email.toUpperCase(), PASSWORD)),
    'auth/email-already-in-use',
  );
});

test('a short password is auth/weak-password with the service text', async () => {
  const auth = newAuth();
  const failure = await createUserWithEmailAndPassword(auth, uniqueEmail('Lemah'), '12345').catch((e) => e);
  assert.equal(failure.code, 'auth/weak-password');
  assert.equal(failure.message, 'Firebase: Password should be at least 6 characters (auth/weak-password).');
  assert.equal(
    await errorCode(createUserWithEmailAndPassword(auth, 'a b@contoh.id', PASSWORD)),
    'auth/invalid-email',
  );
  assert.equal(auth.currentUser, null);
});

test('repeated failures give auth/too-many-requests, even for the right password', async () => {
  const email = uniqueEmail('Tebak');
  await createUserWithEmailAndPassword(newAuth(), email, PASSWORD);
  const auth = newAuth();
  // The server tolerates 10 failed sign-ins per account within 15 minutes.
  for (let i = 0; i < 10; i += 1) {
    assert.equal(
      await errorCode(signInWithEmailAndPassword(auth, email, `salah-${i}`)),
      'auth/invalid-credential',
    );
  }
  assert.equal(
    await errorCode(signInWithEmailAndPassword(auth, email, 'salah-lagi')),
    'auth/too-many-requests',
  );
  assert.equal(await errorCode(signInWithEmailAndPassword(auth, email, PASSWORD)), 'auth/too-many-requests');
  assert.equal(auth.currentUser, null);
});
