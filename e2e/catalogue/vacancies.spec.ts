import type { Page } from '@playwright/test';
import { expect, test } from '../fixtures/server';
import { publishedRecords } from '../fixtures/demo';
import { createAccount, signInThroughUi } from '../fixtures/members';
import { openView, stayOffline, titleOf } from './support';

const headings = (page: Page) => page.locator('.item-card h3');
const pill = (page: Page) => page.locator('.section-title .pill');
const card = (page: Page, title: string) =>
  page.locator('.item-card', { has: page.getByRole('heading', { name: title, exact: true }) });
const titles = (...ids: string[]) => ids.map((id) => titleOf('lowongan', id) || 'Posisi tanpa judul');

test.beforeEach(async ({ page, server }) => {
  await signInThroughUi(page, await createAccount(server, 'lowongan'));
  await openView(page, 'Lowongan WFH/WFO');
});

test('lists the published vacancies in delivered order with their option lists', async ({ page }) => {
  const published = publishedRecords('lowongan');
  await expect(pill(page)).toHaveText(`${published.length} lowongan`);
  await expect(headings(page)).toHaveText(
    published.map((record) => record.text.judul ?? 'Posisi tanpa judul'),
  );
  await expect(page.getByLabel('Mode kerja').locator('option')).toHaveText([
    'Semua',
    'Remote',
    'Office',
    'Hybrid',
  ]);
  await expect(page.getByLabel('Jenis pekerjaan').locator('option')).toHaveText([
    'Semua',
    'AI Evaluator',
    'AI Trainer',
    'Ads Assessor',
    'Anotasi Data',
    'Data',
    'Moderasi Konten',
    'Spesialis Bahasa',
    'data',
  ]);
  await expect(page.getByLabel('Kelayakan Indonesia').locator('option')).toHaveText([
    'Semua',
    'Ya',
    'Tidak',
    'Perlu verifikasi',
    'Belum diperiksa',
  ]);
  await expect(page.getByLabel('Lokasi').locator('option').first()).toHaveText('Semua');
});

test('filters by trimmed text, work mode, kind and eligibility', async ({ page }) => {
  const search = page.getByLabel('Cari posisi atau perusahaan');
  await search.fill('  TRAINER  ');
  await expect(headings(page)).toHaveText(
    titles('lw-01-ai-trainer-bahasa-indonesia', 'lw-07-ai-trainer-matematika', 'lw-08-prompt-writer'),
  );
  await expect(pill(page)).toHaveText('3 lowongan');

  // "remote" passes the option Remote; "Remote " with its trailing space does not.
  await page.getByLabel('Mode kerja').selectOption('Remote');
  await search.fill('kirana');
  await expect(headings(page)).toHaveText(titles('lw-03-ads-quality-rater', 'lw-04-search-quality-rater'));
  await search.fill('moderator');
  await expect(headings(page)).toHaveCount(0);
  await expect(page.getByText('Belum ada lowongan yang tersedia atau sesuai pencarianmu.')).toBeVisible();
  await expect(pill(page)).toHaveText('0 lowongan');

  await search.fill('');
  await page.getByLabel('Mode kerja').selectOption('Semua');
  await page.getByLabel('Jenis pekerjaan').selectOption('data');
  await expect(headings(page)).toHaveText(titles('lw-14-verifikator-data-alamat'));
  await page.getByLabel('Jenis pekerjaan').selectOption('Data');
  await expect(headings(page)).toHaveText(titles('lw-13-data-annotator-teks'));

  await page.getByLabel('Jenis pekerjaan').selectOption('Semua');
  await page.getByLabel('Kelayakan Indonesia').selectOption('Belum diperiksa');
  await expect(headings(page)).toHaveText(titles('lw-08-prompt-writer', 'lw-12-data-labeler-jangka-pendek'));
});

test('shows the chips, fallbacks and one open detail at a time', async ({ page }) => {
  const searchRater = card(page, titleOf('lowongan', 'lw-04-search-quality-rater'));
  await expect(searchRater.locator('.job-eligibility-chip')).toHaveText('Pelamar Indonesia: YA');
  await expect(searchRater.locator('.job-eligibility-chip')).toHaveClass('job-eligibility-chip is-eligible');

  const labeler = card(page, titleOf('lowongan', 'lw-12-data-labeler-jangka-pendek'));
  await expect(labeler.locator('.job-eligibility-chip')).toHaveText('Pelamar Indonesia: Belum diperiksa');
  await expect(labeler.locator('.job-eligibility-chip')).toHaveClass('job-eligibility-chip is-unknown');
  await expect(labeler.locator('.tag')).toHaveText('Belum ditentukan');
  await expect(labeler.locator('p.small').first()).toHaveText('Terakhir diperbarui: -');

  const untitled = card(page, 'Posisi tanpa judul');
  await expect(untitled.locator('.item-top .muted')).toHaveText('Mitra Kurasi AI · Lokasi tidak disebutkan');

  const noLink = card(page, titleOf('lowongan', 'lw-15-personalized-ads-evaluator'));
  await expect(noLink.getByRole('button', { name: 'Lamar di situs resmi ↗' })).toBeDisabled();

  const first = card(page, titleOf('lowongan', 'lw-05-spesialis-lokalisasi'));
  const second = card(page, titleOf('lowongan', 'lw-06-annotator-data-suara'));
  await first.getByRole('button', { name: 'Lihat detail' }).click();
  const description = publishedRecords('lowongan').find((r) => r.id === 'lw-05-spesialis-lokalisasi')!.text
    .deskripsi;
  await expect(first.locator('.detail-pane .preserve')).toHaveText(description);
  await expect(first.getByText('Informasi & persyaratan')).toBeVisible();
  await second.getByRole('button', { name: 'Lihat detail' }).click();
  await expect(page.locator('.detail-pane')).toHaveCount(1);
  await expect(second.locator('.detail-pane')).toBeVisible();
  await expect(second.getByRole('button', { name: 'Tutup detail' })).toBeVisible();
  await expect(first.getByRole('button', { name: 'Lihat detail' })).toBeVisible();
});

test('refuses an http application page with the alert', async ({ page }) => {
  const alerts: string[] = [];
  // The alert blocks the page until it is answered, so it is answered from the listener.
  page.on('dialog', (dialog) => {
    alerts.push(`${dialog.type()}: ${dialog.message()}`);
    void dialog.accept();
  });
  await card(page, titleOf('lowongan', 'lw-17-generalist-ai-rater'))
    .getByRole('button', { name: 'Lamar di situs resmi ↗' })
    .click();
  await expect.poll(() => alerts).toEqual(['alert: Tidak bisa membuka tautan HTTPS: Alamat tidak aman']);
});

test('opens an https application page in a new window without opener or referrer', async ({
  page,
  server,
}) => {
  const outside = await stayOffline(page, server.url);
  const target = publishedRecords('lowongan').find((r) => r.id === 'lw-01-ai-trainer-bahasa-indonesia')!.text
    .urlLamar;
  // With no opener the new window belongs to the context, not to this page.
  const popupOpened = page.context().waitForEvent('page');
  await card(page, titleOf('lowongan', 'lw-01-ai-trainer-bahasa-indonesia'))
    .getByRole('button', { name: 'Lamar di situs resmi ↗' })
    .click();
  const popup = await popupOpened;
  await popup.waitForLoadState();
  expect(popup.url()).toBe(new URL(target).href);
  expect(await popup.evaluate(() => window.opener)).toBeNull();
  expect(await popup.evaluate(() => document.referrer)).toBe('');
  expect(outside).toContain(new URL(target).href);
  expect(outside.every((url) => url.startsWith(new URL(target).origin))).toBe(true);
});
