import { useEffect, useState } from 'react';
import { useCloud } from '../cloud/context';
import { MemberFrame } from '../shell/MemberFrame';
import { recordSignIn } from './recordSignIn';
import { EMPTY_SIGN_IN_FORM, SignInScreen, type SignInForm } from './SignInScreen';
import { toUserSession, type UserSession } from './userSession';

/** The waiting line shown until the first answer about the sign-in state. */
export function CheckingLine() {
  return <p className="checking-line">Memeriksa akun pengguna...</p>;
}

/**
 * Follows the authentication state for the whole run: the waiting line until the first answer,
 * then the sign-in screen or the member frame of the signed-in member.
 */
export function Session() {
  const { auth, documents } = useCloud();
  const [user, setUser] = useState<UserSession | null>(null);
  const [checking, setChecking] = useState(true);
  // Fields, mode and message outlive sign-in and sign-out: after a sign-out the screen shows them again.
  const [form, setForm] = useState<SignInForm>(EMPTY_SIGN_IN_FORM);

  useEffect(
    () =>
      auth.onAuthStateChanged((cloudUser) => {
        const session = cloudUser ? toUserSession(cloudUser) : null;
        if (session) void recordSignIn(documents, session);
        setUser(session);
        setChecking(false);
      }),
    [auth, documents],
  );

  if (checking) return <CheckingLine />;
  if (!user) return <SignInScreen form={form} setForm={setForm} />;
  return <MemberFrame key={user.uid} user={user} />;
}
