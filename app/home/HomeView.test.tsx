import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { CloudProvider } from '../cloud/context';
import { doc, makeFakeCloud } from '../helpers/fakeCloud';
import { MemberFrame } from '../shell/MemberFrame';

function renderHome() {
  const fake = makeFakeCloud();
  render(
    <CloudProvider cloud={fake.cloud}>
      <MemberFrame user={{ uid: 'u1', email: 'ana@contoh.com', emailVerified: true, displayName: 'Ana' }} />
    </CloudProvider>,
  );
  const panel = () => document.querySelector('.announcement-panel') as HTMLElement;
  const titles = () => [...panel().querySelectorAll('.announcement strong')].map((node) => node.textContent);
  const announce = (count: number) =>
    act(() =>
      fake
        .live('pengumuman')[0]
        .deliver(
          Array.from({ length: count }, (_, i) =>
            doc(`p${i + 1}`, { judul: `Info ${i + 1}`, isi: 'Baris 1\nBaris 2' }),
          ),
        ),
    );
  return { fake, panel, titles, announce };
}

beforeEach(() => localStorage.clear());
afterEach(cleanup);

describe('home view', () => {
  it('shows "…" for the vacancy count while loading, then the delivered number, and 0 after a failure', () => {
    const { fake } = renderHome();
    const description = () => document.querySelector('.feature-description')?.textContent;
    expect(description()).toBe('Temukan … lowongan kerja WFH untuk kamu yang siap memulai karier.');
    act(() => fake.live('lowongan')[0].deliver([doc('a', {}), doc('b', {}), doc('c', {})]));
    expect(description()).toBe('Temukan 3 lowongan kerja WFH untuk kamu yang siap memulai karier.');
    act(() => fake.live('lowongan')[0].fail('Missing or insufficient permissions.'));
    expect(description()).toBe('Temukan 0 lowongan kerja WFH untuk kamu yang siap memulai karier.');
    expect(document.querySelector('.error-message')).toBeNull();
  });

  it('offers "Lihat semua" only above two announcements', () => {
    const { panel, titles, announce } = renderHome();
    expect(within(panel()).getByText('Memuat data dari Firebase...')).toBeTruthy();
    announce(0);
    expect(within(panel()).getByText('Belum ada pengumuman baru.')).toBeTruthy();
    announce(2);
    expect(titles()).toEqual(['Info 1', 'Info 2']);
    expect(within(panel()).queryByRole('button')).toBeNull();
    announce(3);
    expect(titles()).toEqual(['Info 1', 'Info 2']);
    expect(within(panel()).getByRole('button').textContent).toBe('Lihat semua');
    expect(panel().querySelector('.announcement p.preserve')?.textContent).toBe('Baris 1\nBaris 2');
  });

  it('keeps the announcements expanded after visiting another view', () => {
    const { panel, titles, announce } = renderHome();
    announce(4);
    fireEvent.click(within(panel()).getByRole('button', { name: 'Lihat semua' }));
    expect(titles()).toEqual(['Info 1', 'Info 2', 'Info 3', 'Info 4']);
    expect(within(panel()).getByRole('button').textContent).toBe('Lebih sedikit');

    fireEvent.click(screen.getByRole('button', { name: /Buka Pusat Karier/ }));
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe('Pusat Karier');
    expect(document.querySelector('.announcement-panel')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Beranda' }));
    expect(titles()).toEqual(['Info 1', 'Info 2', 'Info 3', 'Info 4']);
  });

  it('shows a failed announcements query in the load state block', () => {
    const { fake, panel, titles, announce } = renderHome();
    announce(3);
    act(() => fake.live('pengumuman')[0].fail('Missing or insufficient permissions.'));
    expect(panel().querySelector('.error-message')?.textContent).toBe(
      'Gagal memuat data: Missing or insufficient permissions.. Hubungi admin jika masalah berlanjut.',
    );
    expect(titles()).toEqual([]);
  });

  it('leads from its cards to the views they name', () => {
    renderHome();
    const cases: [RegExp, string][] = [
      [/Lowongan Aktif/, 'Lowongan WFH/WFO'],
      [/^Learning Center/, 'Learning Center'],
      [/^Assessment/, 'Assessment'],
      [/Mulai Belajar/, 'Learning Center'],
    ];
    for (const [name, view] of cases) {
      fireEvent.click(screen.getByRole('button', { name: 'Beranda' }));
      fireEvent.click(
        within(document.querySelector('.main-content') as HTMLElement).getByRole('button', { name }),
      );
      expect(screen.getByRole('heading', { level: 1 }).textContent).toBe(view);
    }
  });
});
