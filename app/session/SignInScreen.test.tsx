import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { CloudProvider } from '../cloud/context';
import type { CloudAuth, CloudServices } from '../cloud/types';
import { EMPTY_SIGN_IN_FORM, SignInScreen, type SignInForm } from './SignInScreen';

function authError(code: string): Error & { code: string } {
  return Object.assign(new Error(`Firebase: Error (${code}).`), { code });
}

function setup() {
  const auth = {
    signIn: vi.fn<CloudAuth['signIn']>(),
    createAccount: vi.fn<CloudAuth['createAccount']>(),
    sendPasswordReset: vi.fn<CloudAuth['sendPasswordReset']>(),
  };
  const cloud = { auth, documents: {} } as unknown as CloudServices;
  function Harness() {
    const [form, setForm] = useState<SignInForm>(EMPTY_SIGN_IN_FORM);
    return <SignInScreen form={form} setForm={setForm} />;
  }
  render(
    <CloudProvider cloud={cloud}>
      <Harness />
    </CloudProvider>,
  );
  const type = (label: string, value: string) =>
    fireEvent.change(screen.getByLabelText(label), { target: { value } });
  const submit = async () => {
    await act(async () => {
      fireEvent.submit(screen.getByLabelText('Email').closest('form')!);
    });
  };
  return { auth, type, submit };
}

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

describe('SignInScreen', () => {
  it('signs in with the trimmed e-mail and the password as typed', async () => {
    const { auth, type, submit } = setup();
    auth.signIn.mockResolvedValue({} as never);
    type('Email', '  ana@contoh.com \t');
    type('Password', ' rahasia1 ');
    await submit();
    expect(auth.signIn).toHaveBeenCalledWith('ana@contoh.com', ' rahasia1 ');
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it.each([
    ['auth/email-already-in-use', 'Email sudah terdaftar.'],
    ['auth/invalid-email', 'Format email tidak valid.'],
    ['auth/weak-password', 'Password terlalu lemah.'],
    ['auth/invalid-credential', 'Email atau password salah.'],
    ['auth/too-many-requests', 'Terlalu banyak percobaan. Coba lagi nanti.'],
    ['auth/network-request-failed', 'Terjadi masalah. Periksa koneksi internet dan coba lagi.'],
    ['toString', 'Terjadi masalah. Periksa koneksi internet dan coba lagi.'],
  ])('shows the text for %s and keeps the fields', async (code, message) => {
    const { auth, type, submit } = setup();
    auth.signIn.mockRejectedValue(authError(code));
    type('Email', 'ana@contoh.com');
    type('Password', 'rahasia1');
    await submit();
    expect(screen.getByRole('alert').textContent).toBe(message);
    expect(screen.getByLabelText<HTMLInputElement>('Email').value).toBe('ana@contoh.com');
    expect(screen.getByRole('button', { name: 'Masuk' })).toHaveProperty('disabled', false);
  });

  it('shows the generic text for a failure without a code', async () => {
    const { auth, type, submit } = setup();
    auth.signIn.mockRejectedValue('offline');
    type('Email', 'ana@contoh.com');
    type('Password', 'rahasia1');
    await submit();
    expect(screen.getByRole('alert').textContent).toBe(
      'Terjadi masalah. Periksa koneksi internet dan coba lagi.',
    );
  });

  it('is busy while the request runs', async () => {
    const { auth, type, submit } = setup();
    let finish: () => void = () => undefined;
    auth.signIn.mockReturnValue(new Promise((resolve) => (finish = () => resolve({} as never))));
    type('Email', 'ana@contoh.com');
    type('Password', 'rahasia1');
    await submit();
    expect(screen.getByRole('button', { name: 'Memproses...' })).toHaveProperty('disabled', true);
    await act(async () => finish());
    expect(screen.getByRole('button', { name: 'Masuk' })).toHaveProperty('disabled', false);
  });

  it('registers only when the confirmation matches exactly', async () => {
    const { auth, type, submit } = setup();
    fireEvent.click(screen.getByRole('button', { name: 'Daftar' }));
    expect(screen.getByText('Buat akun untuk memulai.')).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Lupa Password?' })).toBeNull();
    type('Email', 'baru@contoh.com ');
    type('Password', 'rahasia1');
    type('Konfirmasi Password', 'rahasia1 ');
    await submit();
    expect(screen.getByRole('alert').textContent).toBe('Konfirmasi password tidak cocok.');
    expect(auth.createAccount).not.toHaveBeenCalled();

    auth.createAccount.mockResolvedValue({} as never);
    type('Konfirmasi Password', 'rahasia1');
    await submit();
    expect(auth.createAccount).toHaveBeenCalledWith('baru@contoh.com', 'rahasia1');
    expect(auth.signIn).not.toHaveBeenCalled();
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('switching the mode clears the message and keeps the fields', async () => {
    const { auth, type, submit } = setup();
    auth.signIn.mockRejectedValue(authError('auth/invalid-credential'));
    type('Email', 'ana@contoh.com');
    type('Password', 'rahasia1');
    await submit();
    fireEvent.click(screen.getByRole('button', { name: 'Daftar' }));
    expect(screen.queryByRole('alert')).toBeNull();
    expect(screen.getByLabelText<HTMLInputElement>('Password').value).toBe('rahasia1');
    fireEvent.click(screen.getByRole('button', { name: 'Masuk' }));
    expect(screen.getByText('Masuk menggunakan akun kamu.')).toBeTruthy();
  });

  it('asks for the e-mail before sending a reset, then shows the neutral notice or the failure', async () => {
    const { auth, type } = setup();
    const forgot = () =>
      act(async () => fireEvent.click(screen.getByRole('button', { name: 'Lupa Password?' })));
    type('Email', '   ');
    await forgot();
    expect(screen.getByRole('alert').textContent).toBe('Masukkan email terlebih dahulu.');
    expect(auth.sendPasswordReset).not.toHaveBeenCalled();

    auth.sendPasswordReset.mockResolvedValue();
    type('Email', ' ana@contoh.com ');
    await forgot();
    await forgot();
    expect(auth.sendPasswordReset).toHaveBeenCalledTimes(2);
    expect(auth.sendPasswordReset).toHaveBeenCalledWith('ana@contoh.com');
    expect(screen.getByRole('alert').textContent).toBe(
      'Jika email terdaftar, petunjuk pemulihan password akan dikirim.',
    );

    auth.sendPasswordReset.mockRejectedValue(authError('auth/too-many-requests'));
    await forgot();
    expect(screen.getByRole('alert').textContent).toBe('Permintaan gagal. Silakan coba lagi nanti.');
  });
});
