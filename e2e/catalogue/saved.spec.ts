import type { Page } from '@playwright/test';
import { expect, test } from '../fixtures/server';
import { createAccount, signInThroughUi, storeAndReload, type Account } from '../fixtures/members';
import { openView, titleOf } from './support';

const JOB = 'lw-01-ai-trainer-bahasa-indonesia';
const OTHER_JOB = 'lw-06-annotator-data-suara';
const MATERIAL = 'mt-03-relevansi-iklan';

const savedRows = (page: Page) => page.locator('.saved-row strong');
const jobCard = (page: Page, id: string) =>
  page.locator('.item-card', {
    has: page.getByRole('heading', { name: titleOf('lowongan', id), exact: true }),
  });
const stored = (page: Page, key: string) => page.evaluate((k) => localStorage.getItem(k), key);

let account: Account;

test.beforeEach(async ({ page, server }) => {
  account = await createAccount(server, 'simpan');
  await signInThroughUi(page, account);
});

test('a vacancy saved on the board is listed under "Tersimpan" and "Hapus" unsaves it', async ({ page }) => {
  await openView(page, 'Lowongan WFH/WFO');
  await jobCard(page, JOB).getByRole('button', { name: '☆ Simpan' }).click();
  await expect(jobCard(page, JOB).getByRole('button', { name: '★ Tersimpan' })).toBeVisible();
  expect(await stored(page, `saved_jobs_${account.uid}`)).toBe(JSON.stringify([JOB]));

  await openView(page, 'Tersimpan');
  await expect(page.getByRole('heading', { name: 'Konten Tersimpan' })).toBeVisible();
  await expect(savedRows(page)).toHaveText([titleOf('lowongan', JOB)]);
  await expect(page.locator('.saved-row p')).toHaveText('Lintas Data Global · Seluruh Indonesia');
  await page.getByRole('button', { name: 'Hapus' }).click();
  await expect(savedRows(page)).toHaveCount(0);
  await expect(page.getByText('Belum ada lowongan tersimpan yang masih aktif.')).toBeVisible();
  expect(await stored(page, `saved_jobs_${account.uid}`)).toBe('[]');

  await page.getByRole('button', { name: 'Lowongan WFH/WFO', exact: true }).click();
  await expect(jobCard(page, JOB).getByRole('button', { name: '☆ Simpan' })).toBeVisible();
});

test('a stored list is cleaned on load, shown in collection order and "Hapus" removes every copy', async ({
  page,
}) => {
  const key = `saved_jobs_${account.uid}`;
  await storeAndReload(page, key, [OTHER_JOB, 5, 'lw-90-ai-trainer-python-ditutup', OTHER_JOB, JOB]);
  expect(await stored(page, key)).toBe(
    JSON.stringify([OTHER_JOB, 'lw-90-ai-trainer-python-ditutup', OTHER_JOB, JOB]),
  );
  await openView(page, 'Tersimpan');
  await expect(savedRows(page)).toHaveText([titleOf('lowongan', JOB), titleOf('lowongan', OTHER_JOB)]);
  await page
    .locator('.saved-row', { hasText: titleOf('lowongan', OTHER_JOB) })
    .getByRole('button', { name: 'Hapus' })
    .click();
  await expect(savedRows(page)).toHaveText([titleOf('lowongan', JOB)]);
  // The unpublished id stays stored.
  expect(await stored(page, key)).toBe(JSON.stringify(['lw-90-ai-trainer-python-ditutup', JOB]));

  await page.getByRole('button', { name: 'Lihat Lowongan' }).click();
  await expect(page.getByRole('heading', { level: 1 })).toHaveText('Lowongan WFH/WFO');
});

test('a material saved in the Learning Center is listed and leads back there', async ({ page }) => {
  await openView(page, 'Learning Center');
  await page.locator('.learning-cover-card', { hasText: titleOf('materi', MATERIAL) }).click();
  await page.getByRole('button', { name: '☆ Simpan Materi' }).click();
  await expect(page.getByRole('button', { name: '★ Hapus dari Tersimpan' })).toBeVisible();
  await openView(page, 'Tersimpan');
  await expect(page.getByText('Belum ada lowongan tersimpan yang masih aktif.')).toBeVisible();
  await expect(savedRows(page)).toHaveText([titleOf('materi', MATERIAL)]);
  await page.getByRole('button', { name: 'Buka Learning Center' }).click();
  await expect(page.getByRole('heading', { level: 1 })).toHaveText('Learning Center');
  await openView(page, 'Tersimpan');
  await page.getByRole('button', { name: 'Hapus' }).click();
  await expect(page.getByText('Belum ada materi tersimpan.')).toBeVisible();
});
