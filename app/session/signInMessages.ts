// The texts of the sign-in screen that are chosen by the failure's code or by the outcome.

const MESSAGE_BY_CODE: Readonly<Record<string, string>> = {
  'auth/email-already-in-use': 'Email sudah terdaftar.',
  'auth/invalid-email': 'Format email tidak valid.',
  'auth/weak-password': 'Password terlalu lemah.',
  'auth/invalid-credential': 'Email atau password salah.',
  'auth/too-many-requests': 'Terlalu banyak percobaan. Coba lagi nanti.',
};

export const GENERIC_FAILURE = 'Terjadi masalah. Periksa koneksi internet dan coba lagi.';
export const PASSWORD_MISMATCH = 'Konfirmasi password tidak cocok.';
export const EMAIL_REQUIRED = 'Masukkan email terlebih dahulu.';
export const RESET_SENT = 'Jika email terdaftar, petunjuk pemulihan password akan dikirim.';
export const RESET_FAILED = 'Permintaan gagal. Silakan coba lagi nanti.';

/** The message for a failed sign-in or registration, chosen by the failure's `code`. */
export function signInFailureMessage(failure: unknown): string {
  const code =
    typeof failure === 'object' && failure !== null && 'code' in failure
      ? (failure as { code: unknown }).code
      : undefined;
  return (
    (typeof code === 'string' && Object.hasOwn(MESSAGE_BY_CODE, code) && MESSAGE_BY_CODE[code]) ||
    GENERIC_FAILURE
  );
}
