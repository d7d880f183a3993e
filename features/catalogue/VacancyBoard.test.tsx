import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { CloudTimestamp } from '../../app/cloud/timestamp';
import type { LiveRecord } from '../../app/helpers/liveCollection';
import { VacancyBoard, type VacancyBoardProps } from './VacancyBoard';

const records: LiveRecord[] = [
  {
    id: 'v1',
    judul: 'AI Trainer',
    perusahaan: 'Outlier',
    kategori: 'Data',
    lokasi: 'Jakarta',
    modeKerja: 'remote',
    kelayakanIndonesia: 'YA',
    bahasaKerja: 'Inggris',
    updatedAt: CloudTimestamp.fromMillis(new Date(2025, 2, 5).getTime()),
    terakhirDiperiksa: 'Maret 2025',
    deskripsi: 'Baris satu\nBaris dua',
    urlLamar: 'http://contoh.co.id',
  },
  { id: 'v2', judul: 42, perusahaan: 'TELUS', kategori: 'data', kelayakanIndonesia: 1 },
];

function renderBoard(overrides: Partial<VacancyBoardProps> = {}) {
  const props: VacancyBoardProps = {
    userId: 'u1',
    saved: [],
    onToggleSaved: vi.fn(),
    trackedIds: [],
    onTrack: vi.fn(),
    records,
    loading: false,
    error: '',
    ...overrides,
  };
  return { props, ...render(<VacancyBoard {...props} />) };
}

const cards = () => screen.queryAllByRole('article');
const card = (title: string) =>
  within(cards().find((c) => within(c).queryByRole('heading', { name: title }))!);

describe('VacancyBoard', () => {
  afterEach(() => {
    cleanup();
    vi.restoreAllMocks();
  });

  it('shows each vacancy with its texts, fallbacks, chips and dates', () => {
    renderBoard();
    expect(screen.getByText('2 lowongan')).toBeTruthy();
    const first = card('AI Trainer');
    expect(first.getByText('Outlier · Jakarta')).toBeTruthy();
    expect(first.getByText('remote').className).toBe('tag');
    expect(first.getByText('Pelamar Indonesia: YA').className).toBe('job-eligibility-chip is-eligible');
    expect(first.getByText('Bahasa: Inggris').className).toBe('job-detail-chip');
    expect(first.queryByText(/^Pengalaman:/)).toBeNull();
    expect(first.getByText('Terakhir diperbarui: 5/3/2025 · Syarat diperiksa: Maret 2025')).toBeTruthy();

    const second = card('Posisi tanpa judul');
    expect(second.getByText('TELUS · Lokasi tidak disebutkan')).toBeTruthy();
    expect(second.getByText('Belum ditentukan')).toBeTruthy();
    expect(second.getByText('Pelamar Indonesia: Belum diperiksa').className).toBe(
      'job-eligibility-chip is-unknown',
    );
    expect(second.getByText('Terakhir diperbarui: -')).toBeTruthy();
    expect(
      (second.getByRole('button', { name: 'Lamar di situs resmi ↗' }) as HTMLButtonElement).disabled,
    ).toBe(true);
  });

  it('builds kind options from the data and filters by them, updating the count', () => {
    renderBoard();
    const kind = screen.getByLabelText('Jenis pekerjaan') as HTMLSelectElement;
    expect([...kind.options].map((o) => o.value)).toEqual(['Semua', 'Data', 'data']);
    fireEvent.change(kind, { target: { value: 'data' } });
    expect(screen.getByText('1 lowongan')).toBeTruthy();
    expect(cards()).toHaveLength(1);
    fireEvent.change(screen.getByLabelText('Cari posisi atau perusahaan'), { target: { value: 'outlier' } });
    expect(screen.getByText('0 lowongan')).toBeTruthy();
    expect(screen.getByText('Belum ada lowongan yang tersedia atau sesuai pencarianmu.')).toBeTruthy();
  });

  it('keeps one detail open, by id, through filtering out and back in', () => {
    renderBoard();
    fireEvent.click(card('AI Trainer').getByRole('button', { name: 'Lihat detail' }));
    expect(screen.getByText('Informasi & persyaratan')).toBeTruthy();
    expect(screen.getByText(/Baris satu/).className).toBe('preserve');
    expect(screen.getByText(/Baris satu/).textContent).toBe('Baris satu\nBaris dua');

    fireEvent.click(card('Posisi tanpa judul').getByRole('button', { name: 'Lihat detail' }));
    expect(screen.getAllByText('Informasi & persyaratan')).toHaveLength(1);
    expect(card('Posisi tanpa judul').getByRole('button', { name: 'Tutup detail' })).toBeTruthy();

    fireEvent.change(screen.getByLabelText('Cari posisi atau perusahaan'), { target: { value: 'outlier' } });
    expect(screen.queryByText('Informasi & persyaratan')).toBeNull();
    fireEvent.change(screen.getByLabelText('Cari posisi atau perusahaan'), { target: { value: '' } });
    expect(card('Posisi tanpa judul').getByText('Informasi & persyaratan')).toBeTruthy();
  });

  it('saves, tracks and applies through its inputs', () => {
    const alert = vi.spyOn(window, 'alert').mockImplementation(() => undefined);
    const { props, rerender } = renderBoard({ saved: ['v2'], trackedIds: ['v2'] });
    const first = card('AI Trainer');
    fireEvent.click(first.getByRole('button', { name: '☆ Simpan' }));
    expect(props.onToggleSaved).toHaveBeenCalledWith('v1');
    fireEvent.click(first.getByRole('button', { name: '＋ Catat di Pelacak' }));
    expect(props.onTrack).toHaveBeenCalledWith('v1', 'AI Trainer', 'Outlier');

    const second = card('Posisi tanpa judul');
    expect(second.getByRole('button', { name: '★ Tersimpan' })).toBeTruthy();
    const tracked = second.getByRole('button', { name: '✓ Dalam Pelacak' }) as HTMLButtonElement;
    expect(tracked.disabled).toBe(true);

    rerender(<VacancyBoard {...props} saved={[]} trackedIds={['v1']} />);
    expect(card('Posisi tanpa judul').getByRole('button', { name: '☆ Simpan' })).toBeTruthy();
    fireEvent.click(card('AI Trainer').getByRole('button', { name: 'Lamar di situs resmi ↗' }));
    return vi.waitFor(() =>
      expect(alert).toHaveBeenCalledWith('Tidak bisa membuka tautan HTTPS: Alamat tidak aman'),
    );
  });

  it('keeps a chosen kind after the data lost it, showing nothing until another is picked', () => {
    const { props, rerender } = renderBoard();
    fireEvent.change(screen.getByLabelText('Jenis pekerjaan'), { target: { value: 'Data' } });
    rerender(<VacancyBoard {...props} records={[records[1]]} />);
    expect((screen.getByLabelText('Jenis pekerjaan') as HTMLSelectElement).value).toBe('Data');
    expect(cards()).toHaveLength(0);
  });

  it('shows the loading and failure texts with an empty list and usable filters', () => {
    const { props, rerender } = renderBoard({ records: [], loading: true });
    expect(screen.getByText('Memuat data dari Firebase...')).toBeTruthy();
    rerender(<VacancyBoard {...props} loading={false} error="offline" />);
    expect(
      screen.getByText('Gagal memuat data: offline. Hubungi admin jika masalah berlanjut.'),
    ).toBeTruthy();
    expect(screen.getByText('0 lowongan')).toBeTruthy();
    expect([...(screen.getByLabelText('Lokasi') as HTMLSelectElement).options].map((o) => o.value)).toEqual([
      'Semua',
    ]);
  });
});
