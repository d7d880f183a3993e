import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { CloudProvider } from '../cloud/context';
import { doc, makeFakeCloud } from '../helpers/fakeCloud';
import type { UserSession } from '../session/userSession';
import { MemberFrame } from './MemberFrame';

const user: UserSession = { uid: 'u1', email: 'ana@contoh.com', emailVerified: false, displayName: '' };

/** A controllable "(prefers-color-scheme: dark)" query. */
function stubColorScheme(initiallyDark: boolean) {
  const listeners = new Set<(event: MediaQueryListEvent) => void>();
  const query = {
    matches: initiallyDark,
    addEventListener: (_: string, listener: (event: MediaQueryListEvent) => void) => listeners.add(listener),
    removeEventListener: (_: string, listener: (event: MediaQueryListEvent) => void) =>
      listeners.delete(listener),
  };
  vi.stubGlobal('matchMedia', () => query);
  return (dark: boolean) => {
    query.matches = dark;
    act(() => listeners.forEach((listener) => listener({ matches: dark } as MediaQueryListEvent)));
  };
}

function renderFrame() {
  const fake = makeFakeCloud();
  const view = render(
    <CloudProvider cloud={fake.cloud}>
      <MemberFrame user={user} />
    </CloudProvider>,
  );
  const layout = view.container.firstElementChild as HTMLElement;
  const menu = () => within(screen.getByRole('navigation', { name: 'Menu utama' })).getAllByRole('button');
  const title = () => screen.getByRole('heading', { level: 1 }).textContent;
  const searchButton = () => screen.getByRole('button', { name: 'Cari materi, lowongan dan buku' });
  const chip = () => view.container.querySelector('.account-chip') as HTMLButtonElement;
  return { fake, layout, menu, title, searchButton, chip };
}

beforeEach(() => localStorage.clear());
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

describe('application shell', () => {
  it('opens on "Beranda" with the twelve menu entries in order, the current one marked', () => {
    const { menu, title } = renderFrame();
    expect(menu().map((button) => button.textContent)).toEqual([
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
    ]);
    expect(title()).toBe('Beranda');
    expect(menu()[0].className).toBe('menu-active');
    expect(menu()[0].getAttribute('aria-current')).toBe('page');
    fireEvent.click(menu()[6]);
    expect(title()).toBe('Perpustakaan');
    expect(menu()[6].getAttribute('aria-current')).toBe('page');
    expect(menu()[0].getAttribute('aria-current')).toBeNull();
  });

  it('opens locked on "Assessment" while a remembered exam waits', () => {
    localStorage.setItem(
      'nusakerja_assessment_pending_v1_u1',
      JSON.stringify({
        assessmentId: 'a',
        attemptId: 't',
        expiresAt: Date.now() + 60_000,
        answers: {},
        savedAt: 1,
      }),
    );
    const { menu, title, searchButton, chip } = renderFrame();
    expect(title()).toBe('Assessment');
    expect(menu().every((button) => (button as HTMLButtonElement).disabled)).toBe(true);
    expect((searchButton() as HTMLButtonElement).disabled).toBe(true);
    expect((chip() as HTMLButtonElement).disabled).toBe(true);
    expect(screen.getByRole('status').textContent).toBe(
      'Assessment sedang berjalan. Navigasi terkunci agar jawaban tetap aman.',
    );
    fireEvent.click(menu()[0]);
    expect(title()).toBe('Assessment');
  });

  it('keeps one pop-up open at a time, closes both on navigation and keeps the search text', () => {
    const { menu, title, searchButton, chip } = renderFrame();
    fireEvent.click(searchButton());
    const field = screen.getByRole('searchbox', { name: 'Pencarian semua konten' });
    expect(document.activeElement).toBe(field);
    fireEvent.change(field, { target: { value: 'trainer' } });

    fireEvent.click(chip());
    expect(screen.queryByRole('searchbox', { name: 'Pencarian semua konten' })).toBeNull();
    expect(searchButton().getAttribute('aria-expanded')).toBe('false');
    expect(screen.getByText('Pengguna Nusakerja')).toBeTruthy();
    expect(screen.getByText('ana@contoh.com')).toBeTruthy();

    fireEvent.click(searchButton());
    expect(screen.queryByText('Pengguna Nusakerja')).toBeNull();
    expect(screen.getByRole<HTMLInputElement>('searchbox', { name: 'Pencarian semua konten' }).value).toBe(
      'trainer',
    );

    fireEvent.keyDown(document.body, { key: 'Escape' });
    fireEvent.mouseDown(document.body);
    expect(screen.getByRole('searchbox', { name: 'Pencarian semua konten' })).toBeTruthy();

    fireEvent.click(menu()[4]);
    expect(title()).toBe('Pusat Karier');
    expect(screen.queryByRole('searchbox', { name: 'Pencarian semua konten' })).toBeNull();
    fireEvent.click(searchButton());
    expect(screen.getByRole<HTMLInputElement>('searchbox', { name: 'Pencarian semua konten' }).value).toBe(
      'trainer',
    );
    fireEvent.click(screen.getByRole('button', { name: 'Tutup pencarian' }));
    expect(screen.queryByRole('searchbox', { name: 'Pencarian semua konten' })).toBeNull();

    fireEvent.click(chip());
    fireEvent.click(
      within(document.querySelector('.profile-pop') as HTMLElement).getByRole('button', {
        name: 'Pengaturan',
      }),
    );
    expect(title()).toBe('Pengaturan');
    expect(screen.queryByText('Pengguna Nusakerja')).toBeNull();
  });

  it('queries materials and e-books only while needed and finds records across kinds', () => {
    const { fake, menu, title, searchButton } = renderFrame();
    const open = () => fake.listeners.filter((l) => !l.stopped).map((l) => l.query.collection);
    expect(open().sort()).toEqual(['lowongan', 'pengumuman']);

    fireEvent.click(searchButton());
    expect(open().sort()).toEqual(['lowongan', 'materi', 'pengumuman', 'perpustakaan']);
    act(() => {
      fake.live('lowongan')[0].deliver([doc('j1', { judul: 'AI Trainer', aktif: true })]);
      fake.live('materi')[0].deliver([doc('m1', { judul: 'Materi', kategori: 'AI Training' })]);
      fake.live('perpustakaan')[0].deliver([doc('b1', { judul: 'Buku Trainer' })]);
    });
    fireEvent.change(screen.getByRole('searchbox', { name: 'Pencarian semua konten' }), {
      target: { value: ' TRAIN ' },
    });
    const results = within(document.querySelector('.global-search-results') as HTMLElement).getAllByRole(
      'button',
    );
    expect(results.map((button) => button.textContent)).toEqual([
      'AI TrainerLowongan · Buka halaman',
      'MateriMateri · Buka halaman',
      'Buku TrainerE-Book · Buka halaman',
    ]);
    fireEvent.click(results[0]);
    expect(title()).toBe('Lowongan WFH/WFO');
    expect(open().sort()).toEqual(['lowongan', 'pengumuman']);

    fireEvent.click(menu()[7]);
    expect(open().sort()).toEqual(['lowongan', 'materi', 'pengumuman']);
  });

  it('follows the stored appearance, the system colour scheme while "system", and the text size', () => {
    const setSystemDark = stubColorScheme(true);
    localStorage.setItem(
      'nusakerja_settings_v1_u1',
      JSON.stringify({ appearance: 'system', fontSize: 'large' }),
    );
    const { layout } = renderFrame();
    expect(layout.className).toBe('app-layout member-dark member-font-large');
    setSystemDark(false);
    expect(layout.className).toBe('app-layout member-font-large');
    setSystemDark(true);
    expect(layout.className).toBe('app-layout member-dark member-font-large');
  });

  it('shows the stored profile picture in the account chip', () => {
    localStorage.setItem(
      'nusakerja_settings_v1_u1',
      JSON.stringify({ avatarData: 'data:image/png;base64,AAAA' }),
    );
    const { layout } = renderFrame();
    expect(layout.className).toBe('app-layout member-font-normal');
    expect(layout.querySelector('.account-avatar img')?.getAttribute('src')).toBe(
      'data:image/png;base64,AAAA',
    );
  });
  it('tracks a vacancy once: stores the entry, opens "Pusat Karier" and marks the board', () => {
    const { fake, menu, title } = renderFrame();
    fireEvent.click(menu()[1]);
    act(() =>
      fake.live('lowongan')[0].deliver([doc('j1', { judul: 'AI Trainer', perusahaan: 'PT A', aktif: true })]),
    );
    fireEvent.click(screen.getByRole('button', { name: '＋ Catat di Pelacak' }));
    expect(title()).toBe('Pusat Karier');
    const stored = JSON.parse(localStorage.getItem('career_applications_u1') ?? '[]') as unknown[];
    expect(stored).toMatchObject([
      { jobId: 'j1', judul: 'AI Trainer', perusahaan: 'PT A', status: 'Disimpan' },
    ]);
    fireEvent.click(menu()[1]);
    const tracked = screen.getByRole('button', { name: '✓ Dalam Pelacak' });
    expect((tracked as HTMLButtonElement).disabled).toBe(true);
  });
});
