import type { Page } from '@playwright/test';
import { expect, test } from '../fixtures/server';
import { publishedRecords, type DemoRecord } from '../fixtures/demo';
import { createAccount, signInThroughUi } from '../fixtures/members';

const title = (page: Page) => page.getByRole('heading', { level: 1 });
const announcementTitles = (page: Page) => page.locator('.announcement strong');
const searchField = (page: Page) => page.getByRole('searchbox', { name: 'Pencarian semua konten' });
const results = (page: Page) => page.locator('.global-search-results button');

test.beforeEach(async ({ page, server }) => {
  await signInThroughUi(page, await createAccount(server, 'beranda'));
});

test('the cards count the published vacancies and lead to their views', async ({ page }) => {
  const vacancies = publishedRecords('lowongan').length;
  await expect(page.locator('.feature-description').first()).toHaveText(
    `Temukan ${vacancies} lowongan kerja WFH untuk kamu yang siap memulai karier.`,
  );
  const cards: [string, string][] = [
    ['Lowongan Aktif', 'Lowongan WFH/WFO'],
    ['Learning Center', 'Learning Center'],
    ['Assessment', 'Assessment'],
  ];
  for (const [card, view] of cards) {
    await page.getByRole('button', { name: 'Beranda' }).click();
    await page.locator('.feature-card', { hasText: card }).click();
    await expect(title(page)).toHaveText(view);
  }
  await page.getByRole('button', { name: 'Beranda' }).click();
  await page.getByRole('button', { name: 'Buka Pusat Karier' }).click();
  await expect(title(page)).toHaveText('Pusat Karier');
});

test('the announcements show two until "Lihat semua", and stay expanded across views', async ({ page }) => {
  const announcements = publishedRecords('pengumuman');
  expect(announcements.length).toBeGreaterThan(2);
  const all = announcements.map((record) => record.text.judul);
  await expect(announcementTitles(page)).toHaveText(all.slice(0, 2));

  const toggle = page.locator('.announcement-panel .section-title button');
  await expect(toggle).toHaveText('Lihat semua');
  await toggle.click();
  await expect(announcementTitles(page)).toHaveText(all);
  await expect(toggle).toHaveText('Lebih sedikit');
  await expect(page.locator('.announcement p.preserve').first()).toHaveText(announcements[0].text.isi);

  await page.getByRole('button', { name: 'Tersimpan' }).click();
  await page.getByRole('button', { name: 'Beranda' }).click();
  await expect(announcementTitles(page)).toHaveText(all);
  await toggle.click();
  await expect(announcementTitles(page)).toHaveText(all.slice(0, 2));
});

/** What the search should list: the first 5 matches of each kind in delivered order, 9 in all. */
function expectedResults(query: string): string[] {
  const q = query.trim().toLocaleLowerCase('id-ID');
  const pick = (records: DemoRecord[], fields: string[], kind: string) =>
    records
      .filter((record) => fields.some((field) => (record.text[field] ?? '').toLowerCase().includes(q)))
      .slice(0, 5)
      .map((record) => `${record.text.judul ?? ''}${kind} · Buka halaman`);
  return [
    ...pick(publishedRecords('lowongan'), ['judul', 'perusahaan', 'kategori'], 'Lowongan'),
    ...pick(publishedRecords('materi'), ['judul', 'kategori'], 'Materi'),
    ...pick(publishedRecords('perpustakaan'), ['judul', 'kategori'], 'E-Book'),
  ].slice(0, 9);
}

test('the search finds vacancies, materials and e-books and opens their views', async ({ page }) => {
  await page.getByRole('button', { name: 'Cari materi, lowongan dan buku' }).click();
  await expect(page.locator('.search-hint')).toHaveText(
    'Ketik judul pekerjaan, topik belajar, atau nama e-book.',
  );

  for (const query of ['  EVALUATOR ', 'spesialis bahasa', 'ai']) {
    const expected = expectedResults(query);
    await searchField(page).fill(query);
    await expect(results(page)).toHaveText(expected);
  }
  // All three kinds appear for one query, vacancies first.
  await searchField(page).fill('evaluator');
  const kinds = await page.locator('.global-search-results small').allTextContents();
  expect(kinds[0]).toBe('Lowongan · Buka halaman');
  expect(kinds).toContain('Materi · Buka halaman');
  expect(kinds.at(-1)).toBe('E-Book · Buka halaman');

  await page.locator('.global-search-results button', { hasText: 'E-Book' }).first().click();
  await expect(title(page)).toHaveText('Perpustakaan');
  await expect(searchField(page)).toHaveCount(0);

  await page.getByRole('button', { name: 'Cari materi, lowongan dan buku' }).click();
  await expect(searchField(page)).toHaveValue('evaluator');
  await searchField(page).fill('zzz-tidak-ada');
  await expect(page.locator('.search-hint')).toHaveText('Tidak ada konten yang cocok.');
});
