// The signed-in member's account through the real firebase/auth SDK: profile, password change
// with re-authentication, token refresh and revocation, reset and verification mails.

import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import {
  EmailAuthProvider,
  applyActionCode,
  confirmPasswordReset,
  createUserWithEmailAndPassword,
  getIdToken,
  getIdTokenResult,
  reauthenticateWithCredential,
  reload,
  sendEmailVerification,
  sendPasswordResetEmail,
  signInWithEmailAndPassword,
  updatePassword,
  updateProfile,
  verifyPasswordResetCode,
} from 'firebase/auth';
import { PASSWORD, claimsOf, closeAll, errorCode, newAuth, oobCodesFor, uniqueEmail } from './support.mjs';

after(closeAll);

async function newMember(label) {
  const email = uniqueEmail(label);
  const auth = newAuth();
  const { user } = await createUserWithEmailAndPassword(auth, email, PASSWORD);
  return { auth, user, email };
}

test('updateProfile keeps what the reply echoes, and reload agrees', async () => {
  const { user } = await newMember('Profil');
  await updateProfile(user, { displayName: 'Sari Wulandari' });
  assert.equal(user.displayName, 'Sari Wulandari');
  await updateProfile(user, { photoURL: 'https://contoh.id/sari.png' });
  assert.equal(user.displayName, 'Sari Wulandari'); // not blanked by a reply without it
  assert.equal(user.photoURL, 'https://contoh.id/sari.png');
  await reload(user);
  assert.equal(user.displayName, 'Sari Wulandari');
  assert.equal(user.photoURL, 'https://contoh.id/sari.png');
  assert.equal(user.providerData[0].displayName, 'Sari Wulandari');
  await updateProfile(user, { displayName: null });
  assert.equal(user.displayName, null);
  await reload(user);
  assert.equal(user.displayName, null);
  assert.equal(user.photoURL, 'https://contoh.id/sari.png');
});

test('re-authentication accepts the own password only', async () => {
  const { user, email } = await newMember('Reauth');
  const other = await newMember('Lain');
  const before = await getIdTokenResult(user);
  await new Promise((resolve) => setTimeout(resolve, 1100)); // a later auth_time
  await reauthenticateWithCredential(user, EmailAuthProvider.credential(email.toUpperCase(), PASSWORD));
  const afterReauth = await getIdTokenResult(user);
  assert.ok(Date.parse(afterReauth.authTime) > Date.parse(before.authTime));
  assert.equal(
    await errorCode(reauthenticateWithCredential(user, EmailAuthProvider.credential(email, 'bukan-ini'))),
    'auth/invalid-credential',
  );
  assert.equal(
    await errorCode(reauthenticateWithCredential(user, EmailAuthProvider.credential(other.email, PASSWORD))),
    'auth/user-mismatch',
  );
});

test('changing the password after re-authentication keeps the member signed in', async () => {
  const { auth, user, email } = await newMember('Sandi');
  await reauthenticateWithCredential(user, EmailAuthProvider.credential(email, PASSWORD));
  const oldToken = await getIdToken(user);
  await updatePassword(user, 'sandi-baru-1');
  assert.equal(auth.currentUser, user);
  assert.notEqual(await getIdToken(user), oldToken);
  await getIdToken(user, true); // the new refresh token works
  await reload(user);
  assert.equal(auth.currentUser, user);

  const elsewhere = newAuth();
  assert.equal(
    await errorCode(signInWithEmailAndPassword(elsewhere, email, PASSWORD)),
    'auth/invalid-credential',
  );
  await signInWithEmailAndPassword(elsewhere, email, 'sandi-baru-1');
  assert.equal(await errorCode(updatePassword(user, '123')), 'auth/weak-password');
});

test('a forced refresh issues a new ID token with the original sign-in time', async () => {
  const { user } = await newMember('Segar');
  const first = await getIdTokenResult(user);
  await new Promise((resolve) => setTimeout(resolve, 1100)); // a later iat
  const refreshed = await getIdToken(user, true);
  assert.notEqual(refreshed, first.token);
  const claims = claimsOf(refreshed);
  assert.equal(claims.sub, user.uid);
  assert.equal(claims.auth_time * 1000, Date.parse(first.authTime));
  assert.ok(claims.iat * 1000 > Date.parse(first.issuedAtTime));
});

test('a password change elsewhere signs out the other devices', async () => {
  const { auth: phone, user, email } = await newMember('Cabut');
  const laptop = newAuth();
  const { user: laptopUser } = await signInWithEmailAndPassword(laptop, email, PASSWORD);
  await updatePassword(laptopUser, 'sandi-baru-2');

  assert.equal(await errorCode(getIdToken(user, true)), 'auth/user-token-expired');
  assert.equal(phone.currentUser, null);
  assert.equal(laptop.currentUser, laptopUser);
  await reload(laptopUser);
});

test('a reset mail goes to the outbox and its code sets a new password', async () => {
  const { auth: device, user, email } = await newMember('Lupa');
  const auth = newAuth();
  await sendPasswordResetEmail(auth, email);
  const [mail] = await oobCodesFor(email, 'PASSWORD_RESET');
  assert.ok(mail, 'no reset code in the outbox');
  assert.match(mail.oobLink, /mode=resetPassword&.*oobCode=/);
  assert.equal(await verifyPasswordResetCode(auth, mail.oobCode), email.toLowerCase());

  const weak = await confirmPasswordReset(auth, mail.oobCode, '12345').catch((e) => e);
  assert.equal(weak.code, 'auth/weak-password');
  assert.equal(weak.message, 'Firebase: Password should be at least 6 characters (auth/weak-password).');
  await confirmPasswordReset(auth, mail.oobCode, 'sandi-pulih-1');
  assert.equal(
    await errorCode(confirmPasswordReset(auth, mail.oobCode, 'sandi-lagi-1')),
    'auth/invalid-action-code',
  );

  await signInWithEmailAndPassword(auth, email, 'sandi-pulih-1');
  assert.equal(
    await errorCode(signInWithEmailAndPassword(newAuth(), email, PASSWORD)),
    'auth/invalid-credential',
  );
  assert.equal(await errorCode(getIdToken(user, true)), 'auth/user-token-expired');
  assert.equal(device.currentUser, null);
});

test('a reset mail to an unknown address succeeds silently and sends nothing', async () => {
  const email = uniqueEmail('Hantu');
  await sendPasswordResetEmail(newAuth(), email);
  assert.deepEqual(await oobCodesFor(email, 'PASSWORD_RESET'), []);
});

test('the verification mail verifies the address with applyActionCode', async () => {
  const { user, email } = await newMember('Verif');
  await sendEmailVerification(user);
  const [mail] = await oobCodesFor(email, 'VERIFY_EMAIL');
  assert.ok(mail, 'no verification code in the outbox');
  const auth = newAuth();
  await applyActionCode(auth, mail.oobCode);
  assert.equal(user.emailVerified, false);
  await reload(user);
  assert.equal(user.emailVerified, true);
  assert.equal(await errorCode(applyActionCode(auth, mail.oobCode)), 'auth/invalid-action-code');
  assert.equal(await errorCode(applyActionCode(auth, 'tidak-ada')), 'auth/invalid-action-code');
});
