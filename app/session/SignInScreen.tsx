import type { Dispatch, FormEvent, SetStateAction } from 'react';
import { useCloud } from '../cloud/context';
import {
  EMAIL_REQUIRED,
  PASSWORD_MISMATCH,
  RESET_FAILED,
  RESET_SENT,
  signInFailureMessage,
} from './signInMessages';

/** The fields, mode and message of the sign-in screen; kept by the root across sign-in and sign-out. */
export interface SignInForm {
  registering: boolean;
  email: string;
  password: string;
  confirmation: string;
  message: string;
  busy: boolean;
}

export const EMPTY_SIGN_IN_FORM: SignInForm = {
  registering: false,
  email: '',
  password: '',
  confirmation: '',
  message: '',
  busy: false,
};

interface SignInScreenProps {
  form: SignInForm;
  setForm: Dispatch<SetStateAction<SignInForm>>;
}

/** Sign-in and registration with e-mail and password, and the password-reset request. */
export function SignInScreen({ form, setForm }: SignInScreenProps) {
  const { auth } = useCloud();
  const { registering, email, password, confirmation, message, busy } = form;
  const change = (patch: Partial<SignInForm>) => setForm((prev) => ({ ...prev, ...patch }));

  const submit = async (event: FormEvent<HTMLFormElement>) => {
    event.preventDefault();
    if (busy) return;
    if (registering && password !== confirmation) {
      change({ message: PASSWORD_MISMATCH });
      return;
    }
    change({ message: '', busy: true });
    try {
      if (registering) await auth.createAccount(email.trim(), password);
      else await auth.signIn(email.trim(), password);
    } catch (failure) {
      change({ message: signInFailureMessage(failure) });
    } finally {
      change({ busy: false });
    }
  };

  const requestReset = async () => {
    const address = email.trim();
    if (address === '') {
      change({ message: EMAIL_REQUIRED });
      return;
    }
    try {
      await auth.sendPasswordReset(address);
      change({ message: RESET_SENT });
    } catch {
      change({ message: RESET_FAILED });
    }
  };

  const submitLabel = busy ? 'Memproses...' : registering ? 'Daftar Akun' : 'Masuk';

  return (
    <main className="sign-in-screen">
      <section className="sign-in-card">
        <img
          className="sign-in-logo"
          src="/logo-komunitas.webp"
          alt="Logo Komunitas Nusakerja"
          width={94}
          height={94}
        />
        <h1 className="sign-in-title">Nusakerja</h1>
        <p className="sign-in-lead">
          {registering ? 'Buat akun untuk memulai.' : 'Masuk menggunakan akun kamu.'}
        </p>
        <form className="sign-in-form" onSubmit={submit}>
          <label htmlFor="sign-in-email">Email</label>
          <input
            id="sign-in-email"
            type="email"
            required
            autoComplete="email"
            placeholder="nama@contoh.com"
            value={email}
            onChange={(event) => change({ email: event.target.value })}
          />
          <label htmlFor="sign-in-password">Password</label>
          <input
            id="sign-in-password"
            type="password"
            required
            minLength={6}
            autoComplete={registering ? 'new-password' : 'current-password'}
            placeholder="Masukkan password"
            value={password}
            onChange={(event) => change({ password: event.target.value })}
          />
          {registering && (
            <>
              <label htmlFor="sign-in-confirmation">Konfirmasi Password</label>
              <input
                id="sign-in-confirmation"
                type="password"
                required
                autoComplete="new-password"
                placeholder="Ulangi password"
                value={confirmation}
                onChange={(event) => change({ confirmation: event.target.value })}
              />
            </>
          )}
          {message !== '' && (
            <p className="sign-in-message" role="alert">
              {message}
            </p>
          )}
          <button className="sign-in-submit" type="submit" disabled={busy}>
            {submitLabel}
          </button>
        </form>
        {!registering && (
          <button className="sign-in-link sign-in-forgot" type="button" onClick={requestReset}>
            Lupa Password?
          </button>
        )}
        <p className="sign-in-switch">
          {registering ? 'Sudah punya akun?' : 'Belum punya akun?'}{' '}
          <button
            className="sign-in-link"
            type="button"
            onClick={() => change({ registering: !registering, message: '' })}
          >
            {registering ? 'Masuk' : 'Daftar'}
          </button>
        </p>
      </section>
    </main>
  );
}
