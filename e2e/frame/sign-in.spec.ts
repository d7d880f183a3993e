import type { Page } from '@playwright/test';
import { expect, test } from '../fixtures/server';
import {
  createAccount,
  readDocument,
  readOutbox,
  signInRest,
  signInThroughUi,
  uniqueEmail,
  type Account,
} from '../fixtures/members';

const message = (page: Page) => page.getByRole('alert');
const shellMenu = (page: Page) => page.getByRole('navigation', { name: 'Menu utama' });

async function openRegistration(page: Page) {
  await page.goto('/');
  await page.getByRole('button', { name: 'Daftar', exact: true }).click();
  await expect(page.getByText('Buat akun untuk memulai.')).toBeVisible();
}

async function fillRegistration(page: Page, email: string, password: string, confirmation: string) {
  await page.getByLabel('Email').fill(email);
  await page.getByLabel('Password', { exact: true }).fill(password);
  await page.getByLabel('Konfirmasi Password').fill(confirmation);
  await page.getByRole('button', { name: 'Daftar Akun' }).click();
}

/** Counts the sign-up requests the page sends. */
function countSignUps(page: Page): () => number {
  let count = 0;
  page.on('request', (request) => {
    if (request.url().includes('accounts:signUp')) count += 1;
  });
  return () => count;
}

test.describe('registration', () => {
  test('differing confirmation and a too short password send nothing; a new account lands in the shell', async ({
    page,
  }) => {
    const signUps = countSignUps(page);
    await openRegistration(page);
    const email = uniqueEmail('daftar');

    await fillRegistration(page, email, 'rahasia-123', 'rahasia-124');
    await expect(message(page)).toHaveText('Konfirmasi password tidak cocok.');

    // The form's own validation holds back a password under 6 characters.
    await fillRegistration(page, email, 'abc', 'abc');
    expect(
      await page
        .getByLabel('Password', { exact: true })
        .evaluate((input: HTMLInputElement) => input.validity.tooShort),
    ).toBe(true);
    await expect(page.getByRole('button', { name: 'Daftar Akun' })).toBeVisible();
    expect(signUps()).toBe(0);

    await fillRegistration(page, `  ${email} `, 'rahasia-123', 'rahasia-123');
    await expect(shellMenu(page)).toBeVisible();
    expect(signUps()).toBe(1);
    await expect(page.getByRole('heading', { level: 1 })).toHaveText('Beranda');
  });

  test('the server refusing a weak password shows its message', async ({ page }) => {
    await openRegistration(page);
    // Lift the form's length rule so that the service's own check answers.
    await page
      .getByLabel('Password', { exact: true })
      .evaluate((input) => input.removeAttribute('minlength'));
    await fillRegistration(page, uniqueEmail('lemah'), '12345', '12345');
    await expect(message(page)).toHaveText('Password terlalu lemah.');
    await expect(page.getByLabel('Konfirmasi Password')).toHaveValue('12345');
  });

  test('an e-mail address that is already registered is refused', async ({ page, server }) => {
    const existing = await createAccount(server, 'terdaftar');
    await openRegistration(page);
    await fillRegistration(page, existing.email.toUpperCase(), 'rahasia-123', 'rahasia-123');
    await expect(message(page)).toHaveText('Email sudah terdaftar.');
    await expect(shellMenu(page)).toHaveCount(0);
  });
});

test.describe('sign-in', () => {
  test('a wrong password is refused and the fields are kept', async ({ page, server }) => {
    const account = await createAccount(server, 'salah');
    await page.goto('/');
    await page.getByLabel('Email').fill(account.email);
    await page.getByLabel('Password', { exact: true }).fill('bukan-ini');
    await page.getByRole('button', { name: 'Masuk', exact: true }).click();
    await expect(message(page)).toHaveText('Email atau password salah.');
    await expect(page.getByLabel('Email')).toHaveValue(account.email);
    await expect(page.getByLabel('Password', { exact: true })).toHaveValue('bukan-ini');
  });

  test('an e-mail typed with spaces around it signs in as the trimmed address', async ({ page, server }) => {
    const account = await createAccount(server, 'spasi');
    await page.goto('/');
    const signIns: string[] = [];
    page.on('request', (request) => {
      if (request.url().includes('accounts:signInWithPassword')) signIns.push(request.postDataJSON().email);
    });
    await page.getByLabel('Email').fill(`   ${account.email}  `);
    await page.getByLabel('Password', { exact: true }).fill(account.password);
    await page.getByRole('button', { name: 'Masuk', exact: true }).click();
    await expect(shellMenu(page)).toBeVisible();
    expect(signIns).toEqual([account.email]);
  });

  test('the users document gets createdAt once; sign-ins and restarts only move lastSeenAt', async ({
    page,
    server,
  }, testInfo) => {
    const created = await createAccount(server, 'jejak');
    const owner: Account = {
      ...created,
      idToken: (await signInRest(server, created.email, created.password)).idToken,
    };
    expect(await readDocument(server, owner, `users/${owner.uid}`)).toBeNull();

    const started = Date.now();
    await signInThroughUi(page, owner);
    testInfo.annotations.push({ type: 'sign-in to shell (ms)', description: String(Date.now() - started) });

    const userDoc = () => readDocument(server, owner, `users/${owner.uid}`);
    await expect.poll(async () => (await userDoc())?.fields.lastSeenAt?.timestampValue).toBeTruthy();
    const first = (await userDoc())!;
    expect(first.fields.email).toEqual({ stringValue: owner.email });
    expect(first.fields.createdAt.timestampValue).toBeTruthy();

    // A restart of the page restores the sign-in without the sign-in screen.
    await page.reload();
    await expect(shellMenu(page)).toBeVisible();
    await expect(page.getByRole('button', { name: 'Lupa Password?' })).toHaveCount(0);
    await expect
      .poll(async () => (await userDoc())?.fields.lastSeenAt?.timestampValue)
      .not.toBe(first.fields.lastSeenAt.timestampValue);
    const second = (await userDoc())!;
    expect(second.fields.createdAt).toEqual(first.fields.createdAt);
    expect(second.fields.email).toEqual(first.fields.email);
    expect(Object.keys(second.fields).sort()).toEqual(['createdAt', 'email', 'lastSeenAt']);
  });

  test('a restored sign-in never shows the sign-in screen', async ({ page, server }) => {
    const account = await createAccount(server, 'pulih');
    await signInThroughUi(page, account);
    const seen: string[] = [];
    await page.exposeFunction('noteScreen', (text: string) => seen.push(text));
    await page.addInitScript(() => {
      new MutationObserver(() => {
        if (document.querySelector('.sign-in-screen'))
          (window as unknown as { noteScreen: (t: string) => void }).noteScreen('sign-in');
      }).observe(document, { childList: true, subtree: true });
    });
    await page.reload();
    await expect(shellMenu(page)).toBeVisible();
    expect(seen).toEqual([]);
  });
});

test.describe('password reset and sign-out', () => {
  test('"Lupa Password?" asks for the e-mail, then shows the neutral notice and the mail is in the outbox', async ({
    page,
    server,
  }) => {
    const account = await createAccount(server, 'lupa');
    await page.goto('/');
    await page.getByRole('button', { name: 'Lupa Password?' }).click();
    await expect(message(page)).toHaveText('Masukkan email terlebih dahulu.');

    await page.getByLabel('Email').fill(` ${account.email} `);
    await page.getByRole('button', { name: 'Lupa Password?' }).click();
    await expect(message(page)).toHaveText('Jika email terdaftar, petunjuk pemulihan password akan dikirim.');
    await expect
      .poll(async () => (await readOutbox(server)).filter((mail) => mail.email === account.email))
      .toEqual([expect.objectContaining({ requestType: 'PASSWORD_RESET' })]);

    // An unknown address gets the same notice and no mail.
    const unknown = uniqueEmail('tidak-ada');
    await page.getByLabel('Email').fill(unknown);
    await page.getByRole('button', { name: 'Lupa Password?' }).click();
    await expect(message(page)).toHaveText('Jika email terdaftar, petunjuk pemulihan password akan dikirim.');
    expect((await readOutbox(server)).filter((mail) => mail.email === unknown)).toEqual([]);
  });

  test('signing out returns to the sign-in screen with the last e-mail and password', async ({
    page,
    server,
  }, testInfo) => {
    const account = await createAccount(server, 'keluar');
    await signInThroughUi(page, account);
    await page.locator('.account-chip').click();
    await page.getByRole('button', { name: 'Keluar' }).click();
    await expect(page.getByText('Masuk menggunakan akun kamu.')).toBeVisible();
    await expect(page.getByLabel('Email')).toHaveValue(account.email);
    const password = page.getByLabel('Password', { exact: true });
    await expect(password).toHaveValue(account.password);
    await expect(password).toHaveAttribute('type', 'password');
    const file = testInfo.outputPath('sign-in-1280.png');
    await page.screenshot({ path: file });
    await testInfo.attach('sign-in screen 1280px', { path: file, contentType: 'image/png' });

    // Signed out for good: a reload stays on the sign-in screen.
    await page.reload();
    await expect(page.getByRole('button', { name: 'Masuk', exact: true })).toBeVisible();
    await expect(shellMenu(page)).toHaveCount(0);
  });
});
