import { readFileSync } from 'node:fs';
import path from 'node:path';
import { expect, test } from '../fixtures/server';
import { ROOT } from '../fixtures/server';
import { createAccount, signInThroughUi } from '../fixtures/members';
import { openView } from './support';

// The damaged e-books name the failure they must show in their description.
test.use({ extraContent: ['data/test/broken-pdf.json'] });

interface ContentFile {
  documents: { path: string; fields: Record<string, { stringValue?: string }> }[];
}

const BROKEN = (
  JSON.parse(readFileSync(path.join(ROOT, 'data/test/broken-pdf.json'), 'utf8')) as ContentFile
).documents
  .filter((doc) => doc.path.split('/').length === 2)
  .map((doc) => ({
    title: doc.fields.judul.stringValue!,
    expected: doc.fields.deskripsi.stringValue!.replace('Pesan yang diharapkan: ', ''),
  }));

test('every damaged stored PDF shows its failure text and keeps the book details', async ({
  page,
  server,
}) => {
  expect(BROKEN.length).toBeGreaterThan(10);
  await signInThroughUi(page, await createAccount(server, 'rusak'));
  await openView(page, 'Perpustakaan');
  for (const book of BROKEN) {
    await page
      .locator('.library-book-card', { hasText: book.title })
      .getByRole('button', { name: 'Lihat Buku →' })
      .click();
    const failure = page.locator('.error-message');
    if (book.expected.includes('(pesan pengurai Base64)')) {
      await expect(failure).toHaveText('Gagal membuka e-book: Data PDF bukan teks Base64 yang sah.');
    } else {
      await expect(failure).toHaveText(book.expected);
    }
    await expect(page.getByRole('heading', { name: book.title })).toBeVisible();
    await expect(page.locator('.pdf-reader')).toHaveCount(0);
    await page.getByRole('button', { name: '← Kembali ke daftar' }).click();
  }
});
