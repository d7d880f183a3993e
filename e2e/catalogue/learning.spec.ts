import type { Page } from '@playwright/test';
import { expect, test } from '../fixtures/server';
import { publishedRecords } from '../fixtures/demo';
import { createAccount, signInThroughUi } from '../fixtures/members';
import { openView, titleOf } from './support';

const tiles = (page: Page) => page.locator('.learning-cover-card');
const tile = (page: Page, id: string) => tiles(page).filter({ hasText: titleOf('materi', id) });
const isiOf = (id: string) => publishedRecords('materi').find((r) => r.id === id)!.text.isi;

test.beforeEach(async ({ page, server }) => {
  await signInThroughUi(page, await createAccount(server, 'belajar'));
  await openView(page, 'Learning Center');
});

test('the grid shows the materials oldest first, the one without a time first', async ({ page }) => {
  // Creation times of the demo: none; then 2 Sep, 16 Sep, 1 Oct, 14 Oct, 3 Nov (createdAt); 20 Nov (createdAtMs).
  const order = [
    'mt-05-latihan-menulis-prompt',
    'mt-01-mengenal-ai-trainer',
    'mt-02-rubrik-penilaian-respons',
    'mt-03-relevansi-iklan',
    'mt-04-pedoman-ejaan',
    'mt-06-template-catatan-kerja',
    'mt-07-perangkat-kerja-remote',
  ];
  await expect(page.locator('.section-title .pill')).toHaveText(`${order.length} materi`);
  await expect(tiles(page).locator('strong')).toHaveText(order.map((id) => titleOf('materi', id)));
  await expect(
    tile(page, 'mt-05-latihan-menulis-prompt').locator('.learning-cover-placeholder svg'),
  ).toBeVisible();
  const cover = tile(page, 'mt-01-mengenal-ai-trainer').locator('img.learning-cover-img');
  await expect(cover).toHaveAttribute('alt', `Gambar ${titleOf('materi', 'mt-01-mengenal-ai-trainer')}`);
  expect(await cover.evaluate((img) => (img as HTMLImageElement).naturalWidth)).toBeGreaterThan(0);
  await expect(tile(page, 'mt-02-rubrik-penilaian-respons').locator('.link-label')).toHaveText(
    'Buka materi →',
  );
  await expect(tile(page, 'mt-01-mengenal-ai-trainer').locator('.link-label')).toHaveText('Baca materi →');
});

test('each detail shows the body its record calls for', async ({ page }) => {
  const back = page.getByRole('button', { name: '← Kembali ke daftar' });
  const driveButton = page.getByRole('button', { name: 'Buka Materi di Google Drive ↗' });

  await tile(page, 'mt-01-mengenal-ai-trainer').click();
  await expect(
    page.getByRole('heading', { name: titleOf('materi', 'mt-01-mengenal-ai-trainer') }),
  ).toBeVisible();
  await expect(page.locator('.reading.preserve')).toHaveText(isiOf('mt-01-mengenal-ai-trainer'));
  await expect(page.locator('img.learning-detail-cover')).toBeVisible();
  await expect(driveButton).toHaveCount(0);
  await back.click();

  await tile(page, 'mt-02-rubrik-penilaian-respons').click();
  await expect(page.locator('.reading.preserve')).toHaveText(isiOf('mt-02-rubrik-penilaian-respons'));
  await expect(driveButton).toBeVisible();
  await back.click();

  for (const id of ['mt-06-template-catatan-kerja', 'mt-04-pedoman-ejaan']) {
    await tile(page, id).click();
    await expect(page.getByText('Materi ini tersedia dalam dokumen Google Drive.')).toBeVisible();
    await expect(page.locator('.reading')).toHaveCount(0);
    await expect(driveButton).toBeVisible();
    await back.click();
  }

  await tile(page, 'mt-05-latihan-menulis-prompt').click();
  await expect(page.locator('img.learning-detail-cover')).toHaveCount(0);
  await page.getByRole('button', { name: 'Lanjut ke Assessment →' }).click();
  await expect(page.getByRole('heading', { level: 1 })).toHaveText('Assessment');
});
