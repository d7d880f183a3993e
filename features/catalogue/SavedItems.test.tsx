import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { LiveRecord } from '../../app/helpers/liveCollection';
import { SavedItems, type SavedItemsProps } from './SavedItems';

const vacancies: LiveRecord[] = [
  { id: 'A', judul: 'AI Trainer', perusahaan: 'Outlier', lokasi: 'Jakarta' },
  { id: 'B', judul: 'Rater', perusahaan: 5, lokasi: 'Bandung' },
  { id: 'C', judul: 'Tidak disimpan' },
];

function renderSaved(overrides: Partial<SavedItemsProps> = {}) {
  const props: SavedItemsProps = {
    vacancies: { records: vacancies, loading: false, error: '' },
    materials: [{ id: 'm1', judul: 'Prompt dasar' }],
    savedVacancyIds: ['B', 'gone', 'A', 'B'],
    savedMaterialIds: ['m1'],
    toggleSavedVacancy: vi.fn(),
    toggleSavedMaterial: vi.fn(),
    onOpenVacancies: vi.fn(),
    onOpenLearningCenter: vi.fn(),
    ...overrides,
  };
  render(<SavedItems {...props} />);
  return props;
}

const rows = () => [...document.querySelectorAll('.saved-row strong')].map((e) => e.textContent);

describe('SavedItems', () => {
  afterEach(cleanup);

  it('lists saved records once each, in the collection order, and acts on them', () => {
    const props = renderSaved();
    expect(rows()).toEqual(['AI Trainer', 'Rater', 'Prompt dasar']);
    expect(screen.getByText('Outlier · Jakarta')).toBeTruthy();
    expect(screen.getByText('· Bandung')).toBeTruthy();
    fireEvent.click(screen.getAllByRole('button', { name: 'Hapus' })[1]);
    expect(props.toggleSavedVacancy).toHaveBeenCalledWith('B');
    fireEvent.click(screen.getAllByRole('button', { name: 'Hapus' })[2]);
    expect(props.toggleSavedMaterial).toHaveBeenCalledWith('m1');
    fireEvent.click(screen.getAllByRole('button', { name: 'Lihat Lowongan' })[0]);
    expect(props.onOpenVacancies).toHaveBeenCalled();
    fireEvent.click(screen.getByRole('button', { name: 'Buka Learning Center' }));
    expect(props.onOpenLearningCenter).toHaveBeenCalled();
  });

  it('shows both empty texts when nothing saved is published', () => {
    renderSaved({ savedVacancyIds: ['gone'], savedMaterialIds: [] });
    expect(screen.getByText('Belum ada lowongan tersimpan yang masih aktif.')).toBeTruthy();
    expect(screen.getByText('Belum ada materi tersimpan.')).toBeTruthy();
  });

  it('shows the vacancy failure and keeps the material part quiet', () => {
    renderSaved({ vacancies: { records: [], loading: false, error: 'offline' }, materials: [] });
    expect(
      screen.getByText('Gagal memuat data: offline. Hubungi admin jika masalah berlanjut.'),
    ).toBeTruthy();
    expect(screen.getByText('Belum ada materi tersimpan.')).toBeTruthy();
  });
});
