import type { Page } from '@playwright/test';
import { expect, test } from '../fixtures/server';
import { createAccount, signInThroughUi, storeAndReload, type Account } from '../fixtures/members';

const MENU = [
  'Beranda',
  'Lowongan WFH/WFO',
  'Learning Center',
  'Assessment',
  'Pusat Karier',
  'Progres Kemampuan',
  'Perpustakaan',
  'Tersimpan',
  'Pusat Bantuan',
  'Segera Hadir',
  'Akun Saya',
  'Pengaturan',
];

const menu = (page: Page) => page.getByRole('navigation', { name: 'Menu utama' }).getByRole('button');
const title = (page: Page) => page.getByRole('heading', { level: 1 });
const searchButton = (page: Page) => page.getByRole('button', { name: 'Cari materi, lowongan dan buku' });
const searchField = (page: Page) => page.getByRole('searchbox', { name: 'Pencarian semua konten' });
const chip = (page: Page) => page.locator('.account-chip');
const profileMenu = (page: Page) => page.locator('.profile-pop');
const layout = (page: Page) => page.locator('.app-layout');
const background = (page: Page, selector: string) =>
  page
    .locator(selector)
    .first()
    .evaluate((node) => getComputedStyle(node).backgroundColor);

let account: Account;

test.beforeEach(async ({ page, server }) => {
  account = await createAccount(server, 'rangka');
  await signInThroughUi(page, account);
});

test('the sidebar lists the twelve views in order and navigation marks the current one', async ({ page }) => {
  await expect(menu(page)).toHaveText(MENU);
  await expect(title(page)).toHaveText('Beranda');
  await expect(menu(page).first()).toHaveAttribute('aria-current', 'page');
  for (const view of ['Lowongan WFH/WFO', 'Perpustakaan', 'Tersimpan', 'Learning Center', 'Beranda']) {
    await menu(page).getByText(view, { exact: true }).click();
    await expect(title(page)).toHaveText(view);
    await expect(page.locator('.navigation .menu-active')).toHaveText(view);
  }
});

test('one pop-up at a time; only their own buttons and navigation close them; the search text stays', async ({
  page,
}) => {
  await searchButton(page).click();
  await expect(searchField(page)).toBeFocused();
  await searchField(page).fill('trainer');

  await chip(page).click();
  await expect(searchField(page)).toHaveCount(0);
  await expect(searchButton(page)).toHaveAttribute('aria-expanded', 'false');
  await expect(profileMenu(page)).toBeVisible();

  await searchButton(page).click();
  await expect(profileMenu(page)).toHaveCount(0);
  await expect(searchField(page)).toHaveValue('trainer');

  // Escape and a click elsewhere close nothing and keep the text.
  await page.keyboard.press('Escape');
  await page.locator('.topbar-heading').click();
  await expect(searchField(page)).toHaveValue('trainer');

  await menu(page).getByText('Pusat Karier', { exact: true }).click();
  await expect(title(page)).toHaveText('Pusat Karier');
  await expect(searchField(page)).toHaveCount(0);
  await expect(profileMenu(page)).toHaveCount(0);

  await searchButton(page).click();
  await expect(searchField(page)).toHaveValue('trainer');
  await page.getByRole('button', { name: 'Tutup pencarian' }).click();
  await expect(searchField(page)).toHaveCount(0);
});

test('the profile menu shows the member and leads to the account views', async ({ page }) => {
  await chip(page).click();
  await expect(chip(page)).toHaveAttribute('aria-expanded', 'true');
  await expect(page.locator('.profile-menu-email')).toHaveText(`Pengguna Nusakerja${account.email}`);
  await expect(profileMenu(page).getByRole('button')).toHaveText(['Profil', 'Pengaturan', 'Keluar']);

  await profileMenu(page).getByRole('button', { name: 'Profil' }).click();
  await expect(title(page)).toHaveText('Akun Saya');
  await expect(profileMenu(page)).toHaveCount(0);

  await chip(page).click();
  await profileMenu(page).getByRole('button', { name: 'Pengaturan' }).click();
  await expect(title(page)).toHaveText('Pengaturan');
});

test('a remembered exam opens the shell on "Assessment" with everything locked', async ({ page }) => {
  await storeAndReload(page, `nusakerja_assessment_pending_v1_${account.uid}`, {
    assessmentId: 'as-01',
    attemptId: 'at-01',
    expiresAt: Date.now() + 20 * 60_000,
    answers: { q1: 1 },
    savedAt: Date.now(),
  });
  await expect(title(page)).toHaveText('Assessment');
  await expect(page.getByRole('status')).toHaveText(
    'Assessment sedang berjalan. Navigasi terkunci agar jawaban tetap aman.',
  );
  for (const button of await menu(page).all()) await expect(button).toBeDisabled();
  await expect(searchButton(page)).toBeDisabled();
  await expect(chip(page)).toBeDisabled();
  await menu(page).first().click({ force: true });
  await expect(title(page)).toHaveText('Assessment');

  // A stale record (deadline 49 hours ago) is dropped at the next start.
  await storeAndReload(page, `nusakerja_assessment_pending_v1_${account.uid}`, {
    assessmentId: 'as-01',
    attemptId: 'at-01',
    expiresAt: Date.now() - 49 * 3_600_000,
    answers: {},
    savedAt: Date.now(),
  });
  await expect(title(page)).toHaveText('Beranda');
  await expect(page.getByRole('status')).toHaveCount(0);
  expect(
    await page.evaluate((uid) => localStorage.getItem(`nusakerja_assessment_pending_v1_${uid}`), account.uid),
  ).toBeNull();
});

test('dark colours follow the stored appearance, and the system scheme while "system" is chosen', async ({
  page,
}) => {
  const settingsKey = `nusakerja_settings_v1_${account.uid}`;
  await expect(layout(page)).not.toHaveClass(/member-dark/);
  expect(await background(page, '.app-layout')).not.toBe('rgb(16, 30, 50)');

  await storeAndReload(page, settingsKey, { appearance: 'dark' });
  await expect(layout(page)).toHaveClass(/member-dark/);
  expect(await background(page, '.app-layout')).toBe('rgb(16, 30, 50)');
  expect(await background(page, '.announcement-panel')).toBe('rgb(24, 45, 73)');

  await page.emulateMedia({ colorScheme: 'light' });
  await storeAndReload(page, settingsKey, { appearance: 'system' });
  await expect(layout(page)).not.toHaveClass(/member-dark/);
  await page.emulateMedia({ colorScheme: 'dark' });
  await expect(layout(page)).toHaveClass(/member-dark/);
  expect(await background(page, '.app-layout')).toBe('rgb(16, 30, 50)');
  await page.emulateMedia({ colorScheme: 'light' });
  await expect(layout(page)).not.toHaveClass(/member-dark/);

  // "light" ignores a dark system scheme.
  await page.emulateMedia({ colorScheme: 'dark' });
  await storeAndReload(page, settingsKey, { appearance: 'light' });
  await expect(layout(page)).not.toHaveClass(/member-dark/);
});

test('the text size scales the main area and leaves the sidebar alone', async ({ page }) => {
  const settingsKey = `nusakerja_settings_v1_${account.uid}`;
  const titleSize = () => title(page).evaluate((node) => node.getBoundingClientRect().height);
  const menuSize = () =>
    menu(page)
      .first()
      .evaluate((node) => node.getBoundingClientRect().height);
  await expect(layout(page)).toHaveClass('app-layout member-font-normal');
  const normal = { title: await titleSize(), menu: await menuSize() };

  for (const [fontSize, factor] of [
    ['large', 1.1],
    ['small', 0.93],
  ] as const) {
    await storeAndReload(page, settingsKey, { fontSize });
    await expect(layout(page)).toHaveClass(`app-layout member-font-${fontSize}`);
    expect((await titleSize()) / normal.title).toBeCloseTo(factor, 1);
    expect(await menuSize()).toBeCloseTo(normal.menu, 0);
  }

  await storeAndReload(page, settingsKey, { fontSize: 'huge', appearance: 'dark' });
  await expect(layout(page)).toHaveClass('app-layout member-dark member-font-normal');
});

test('screenshots of the frame at 1280, 980 and 720 px', async ({ page }, testInfo) => {
  for (const width of [1280, 980, 720]) {
    await page.setViewportSize({ width, height: 900 });
    await expect(page.locator('.feature-card').first()).toBeVisible();
    const file = testInfo.outputPath(`home-${width}.png`);
    await page.screenshot({ path: file, fullPage: true });
    await testInfo.attach(`home ${width}px`, { path: file, contentType: 'image/png' });
  }
  // Dark colours with the search panel open.
  await page.setViewportSize({ width: 1280, height: 900 });
  await storeAndReload(page, `nusakerja_settings_v1_${account.uid}`, { appearance: 'dark' });
  await searchButton(page).click();
  await searchField(page).fill('evaluator');
  await expect(page.locator('.global-search-results button').first()).toBeVisible();
  const dark = testInfo.outputPath('home-dark-search-1280.png');
  await page.screenshot({ path: dark });
  await testInfo.attach('home dark with search 1280px', { path: dark, contentType: 'image/png' });
  await page.getByRole('button', { name: 'Tutup pencarian' }).click();

  // The responsive rules that change the frame at these widths.
  await page.setViewportSize({ width: 721, height: 900 });
  expect(await page.locator('.sidebar').evaluate((node) => node.getBoundingClientRect().width)).toBe(210);
  await page.setViewportSize({ width: 720, height: 900 });
  await expect(page.locator('.sidebar-footer')).toBeHidden();
  expect(await page.locator('.sidebar').evaluate((node) => node.getBoundingClientRect().width)).toBe(720);
  await page.setViewportSize({ width: 980, height: 900 });
  await expect(searchButton(page).locator('span')).toBeHidden();
  expect(await searchButton(page).evaluate((node) => node.getBoundingClientRect().width)).toBe(46);
  await page.setViewportSize({ width: 981, height: 900 });
  await expect(searchButton(page).locator('span')).toBeVisible();
});
