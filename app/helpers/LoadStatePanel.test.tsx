import { cleanup, render } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { LoadStatePanel } from './LoadStatePanel';

const EMPTY = 'Belum ada materi.';

afterEach(cleanup);

describe('LoadStatePanel', () => {
  it.each<[string, { loading: boolean; error: string; count?: number }, string | null, string | null]>([
    [
      'loading, even with an old error',
      { loading: true, error: 'x', count: 3 },
      'empty-state',
      'Memuat data dari Firebase...',
    ],
    [
      'an error, even with records',
      { loading: false, error: 'Permission denied', count: 2 },
      'error-message',
      'Gagal memuat data: Permission denied. Hubungi admin jika masalah berlanjut.',
    ],
    ['no records', { loading: false, error: '', count: 0 }, 'empty-state', EMPTY],
    ['no count given', { loading: false, error: '' }, 'empty-state', EMPTY],
    ['records', { loading: false, error: '', count: 1 }, null, null],
  ])('shows the right block for %s', (_, props, className, text) => {
    const { container } = render(<LoadStatePanel {...props} empty={EMPTY} />);
    const block = container.firstElementChild;
    if (className === null) {
      expect(block).toBeNull();
    } else {
      expect(block?.className).toBe(className);
      expect(block?.textContent).toBe(text);
    }
  });
});
