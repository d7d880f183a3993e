import type { Page } from '@playwright/test';
import { expect, test } from '../fixtures/server';
import { publishedRecords } from '../fixtures/demo';
import { createAccount, signInThroughUi } from '../fixtures/members';
import { inkedPixels, openView, stayOffline, titleOf } from './support';

const PDF_BOOK = 'bk-02-panduan-evaluasi-respons';
const cardOf = (page: Page, id: string) =>
  page.locator('.library-book-card', { hasText: titleOf('perpustakaan', id) });
const openBook = (page: Page, id: string) =>
  cardOf(page, id).getByRole('button', { name: 'Lihat Buku →' }).click();
const back = (page: Page) => page.getByRole('button', { name: '← Kembali ke daftar' }).click();

test.beforeEach(async ({ page, server }) => {
  await signInThroughUi(page, await createAccount(server, 'pustaka'));
  await openView(page, 'Perpustakaan');
});

test('the grid shows the published books in delivered order with collapsible descriptions', async ({
  page,
}) => {
  const books = publishedRecords('perpustakaan');
  await expect(page.locator('.section-title .pill')).toHaveText(`${books.length} buku`);
  await expect(page.locator('.library-book-card > strong')).toHaveText(books.map((b) => b.text.judul));
  // A description of spaces only gets no collapsible block.
  await expect(cardOf(page, 'bk-06-modul-bahasa-segera').locator('.library-book-description')).toHaveCount(0);

  const card = cardOf(page, PDF_BOOK);
  await expect(card.locator('.library-description-preview')).toBeVisible();
  await card.getByText('Baca selengkapnya').click();
  await expect(card.locator('.library-description-full')).toHaveText(
    books.find((b) => b.id === PDF_BOOK)!.text.deskripsi,
  );
  await expect(card.locator('.library-description-preview')).toBeHidden();
  await card.getByText('Tutup deskripsi').click();
  await expect(card.locator('.library-description-full')).toBeHidden();
});

test('a stored PDF is reassembled from the server and its first page is drawn, with selectable text', async ({
  page,
  server,
}) => {
  const outside = await stayOffline(page, server.url);
  const title = titleOf('perpustakaan', PDF_BOOK);
  await openBook(page, PDF_BOOK);
  const frame = page.getByTitle(`Baca PDF ${title}`);
  await expect(frame).toBeVisible();
  await expect(page.getByText('Memuat PDF untuk dibaca...')).toHaveCount(0);
  const firstPage = frame.locator('.pdf-page[data-page-number="1"][data-rendered="true"]');
  await expect(firstPage).toBeVisible();
  expect(await inkedPixels(page, '.pdf-page[data-page-number="1"] canvas')).toBeGreaterThan(500);
  await expect(frame.locator('.pdf-page')).toHaveCount(4);
  await expect(firstPage.locator('.textLayer span').first()).toBeAttached();
  expect((await firstPage.locator('.textLayer').textContent())!.trim().length).toBeGreaterThan(20);

  const look = await frame.evaluate((element) => {
    const style = getComputedStyle(element);
    return {
      width: element.getBoundingClientRect().width,
      parentWidth: (() => {
        const parent = element.parentElement!;
        const parentStyle = getComputedStyle(parent);
        return (
          parent.clientWidth - parseFloat(parentStyle.paddingLeft) - parseFloat(parentStyle.paddingRight)
        );
      })(),
      height: element.getBoundingClientRect().height,
      border: style.borderTopWidth + ' ' + style.borderTopStyle + ' ' + style.borderTopColor,
      radius: style.borderTopLeftRadius,
      overflowsSideways: element.scrollWidth > element.clientWidth,
    };
  });
  expect(look.width).toBeCloseTo(look.parentWidth, 0);
  expect(look.height).toBeCloseTo(860 * 0.75, 0);
  expect(look.border).toBe('1px solid rgba(100, 116, 139, 0.25)');
  expect(look.radius).toBe('12px');
  expect(look.overflowsSideways).toBe(false);
  await expect(page.locator('.pdf-reader button, .pdf-reader .toolbar')).toHaveCount(0);

  await back(page);
  await expect(page.locator('.pdf-reader')).toHaveCount(0);
  expect(outside).toEqual([]);
});

test('a linked book offers its link only; a text book shows its text or the notice', async ({ page }) => {
  await openBook(page, 'bk-01-kamus-istilah-ai');
  await expect(page.getByRole('button', { name: 'Buka E-Book di Google Drive ↗' })).toBeVisible();
  await expect(page.locator('.pdf-reader')).toHaveCount(0);
  await expect(page.getByText('Memuat PDF untuk dibaca...')).toHaveCount(0);
  await back(page);

  await openBook(page, 'bk-03-catatan-gaya-bahasa');
  const isi = publishedRecords('perpustakaan').find((b) => b.id === 'bk-03-catatan-gaya-bahasa')!.text.isi;
  await expect(page.locator('.reading.preserve')).toHaveText(isi);
  await back(page);

  await openBook(page, 'bk-06-modul-bahasa-segera');
  await expect(page.getByText('Link buku belum disediakan oleh admin.')).toBeVisible();
  await expect(page.locator('.book-details p.preserve')).toHaveText('   ');
});
