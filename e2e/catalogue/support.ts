// Shared steps of the catalogue's browser tests.

import type { Page } from '@playwright/test';
import { expect } from '../fixtures/server';
import { publishedRecords } from '../fixtures/demo';

export const menuButton = (page: Page, view: string) =>
  page.getByRole('navigation', { name: 'Menu utama' }).getByRole('button', { name: view, exact: true });

export async function openView(page: Page, view: string): Promise<void> {
  await menuButton(page, view).click();
  await expect(page.getByRole('heading', { level: 1 })).toHaveText(view);
}

/** The demo title of a published record of a collection, by document id. */
export function titleOf(collection: string, id: string): string {
  const record = publishedRecords(collection).find((candidate) => candidate.id === id);
  if (!record) throw new Error(`${collection}/${id} is not published in the demo content`);
  return record.text.judul ?? '';
}

/** Keeps every address outside the community server from being reached; pop-ups get a stub page. */
export async function stayOffline(page: Page, serverUrl: string): Promise<string[]> {
  const outside: string[] = [];
  await page.context().route(
    (url) => !url.href.startsWith(serverUrl),
    (route) => {
      outside.push(route.request().url());
      return route.fulfill({ status: 200, contentType: 'text/html', body: '<title>luar</title>' });
    },
  );
  return outside;
}

/** Counts the pixels of a canvas that are clearly not white. */
export function inkedPixels(page: Page, canvasSelector: string): Promise<number> {
  return page
    .locator(canvasSelector)
    .first()
    .evaluate((canvas) => {
      const element = canvas as HTMLCanvasElement;
      const { data } = element.getContext('2d')!.getImageData(0, 0, element.width, element.height);
      let count = 0;
      for (let i = 0; i < data.length; i += 4)
        if (data[i] < 200 || data[i + 1] < 200 || data[i + 2] < 200) count++;
      return count;
    });
}
