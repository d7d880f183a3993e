import { act, cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { doc } from '../../app/helpers/fakeCloud';
import { CloudTimestamp } from '../../app/cloud/timestamp';
import { LearningCenter } from './LearningCenter';
import { renderWithCloud } from './testing';

const JPEG = 'data:image/jpeg;base64,/9j/4AAQ';

const materials = [
  doc('m-a', {
    judul: 'Prompt dasar',
    kategori: 'AI',
    createdAt: new CloudTimestamp(2000, 0),
    isi: '  \n ',
    urlMateri: 'https://drive.google.com/x',
  }),
  doc('m-b', { judul: 'Tanpa waktu', kategori: 'Umum', isi: 'Baris 1\n  Baris 2  ', sampulDataUrl: JPEG }),
  doc('m-c', { judul: 'Lama', createdAtMs: 1000, sampulDataUrl: 'data:image/png;base64,AAAA' }),
  doc('m-d', { judul: 'Nol', createdAtMs: 0 }),
];

function setUp(saved: string[] = []) {
  const onToggleSaved = vi.fn();
  const onExam = vi.fn();
  const view = renderWithCloud(
    <LearningCenter saved={saved} onToggleSaved={onToggleSaved} onExam={onExam} />,
  );
  const deliver = (docs = materials) => act(() => view.fake.live('materi')[0].deliver(docs));
  return { ...view, onToggleSaved, onExam, deliver };
}

const tiles = () => screen.getAllByRole('button').filter((b) => b.classList.contains('learning-cover-card'));

describe('LearningCenter', () => {
  afterEach(cleanup);

  it('queries published materials and shows the grid oldest first, timeless ones first and stable', () => {
    const { fake, deliver } = setUp();
    expect(fake.live('materi')[0].query.where).toEqual([{ field: 'aktif', value: true }]);
    expect(screen.getByText('Memuat data dari Firebase...')).toBeTruthy();
    deliver();
    expect(screen.getByText('4 materi')).toBeTruthy();
    expect(tiles().map((t) => within(t).getByRole('strong', { hidden: true }).textContent)).toEqual([
      'Tanpa waktu',
      'Nol',
      'Lama',
      'Prompt dasar',
    ]);
  });

  it('shows a JPEG cover and the placeholder for others, with the right link label', () => {
    const { deliver } = setUp();
    deliver();
    const [noTime, , png, linked] = tiles();
    expect(within(noTime).getByRole('img').getAttribute('alt')).toBe('Gambar Tanpa waktu');
    expect(within(noTime).getByText('Baca materi →')).toBeTruthy();
    expect(png.querySelector('img')).toBeNull();
    expect(png.querySelector('.tile-symbol.learning-cover-placeholder svg')).toBeTruthy();
    expect(within(linked).getByText('Buka materi →')).toBeTruthy();
  });

  it('opens the detail with the right body, keeps the delivered record and goes back', () => {
    const { deliver } = setUp();
    deliver();
    fireEvent.click(tiles()[3]);
    expect(screen.getByText('Materi ini tersedia dalam dokumen Google Drive.')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Buka Materi di Google Drive ↗' })).toBeTruthy();
    expect(screen.queryByRole('img')).toBeNull();

    // A live change does not reach the open detail, but the pill follows the data.
    deliver([doc('m-a', { judul: 'Judul baru', isi: 'Isi baru' })]);
    expect(screen.getByRole('heading', { name: 'Prompt dasar' })).toBeTruthy();
    expect(screen.getByText('1 materi')).toBeTruthy();

    fireEvent.click(screen.getByRole('button', { name: '← Kembali ke daftar' }));
    fireEvent.click(tiles()[0]);
    expect(screen.getByRole('heading', { name: 'Judul baru' })).toBeTruthy();
    expect(document.querySelector('.reading.preserve')?.textContent).toBe('Isi baru');
  });

  it.each<[string, Record<string, unknown>, string | null, boolean]>([
    ['text and link', { isi: 'Teks', urlMateri: 'https://x.id' }, null, true],
    ['neither', {}, 'Materi belum tersedia. Hubungi admin.', false],
  ])('with %s shows the right body and link', (_, fields, line, link) => {
    const { deliver } = setUp();
    deliver([doc('m', { judul: 'M', ...(fields as object) })]);
    fireEvent.click(tiles()[0]);
    if (line) expect(screen.getByText(line).className).toBe('muted');
    else expect(document.querySelector('.reading.preserve')?.textContent).toBe('Teks');
    expect(screen.queryByRole('button', { name: 'Buka Materi di Google Drive ↗' }) !== null).toBe(link);
  });

  it('saves from the detail and goes on to the assessments', () => {
    const { deliver, onToggleSaved, onExam, rerender } = setUp();
    deliver();
    fireEvent.click(tiles()[0]);
    fireEvent.click(screen.getByRole('button', { name: '☆ Simpan Materi' }));
    expect(onToggleSaved).toHaveBeenCalledWith('m-b');
    rerender(<LearningCenter saved={['m-b']} onToggleSaved={onToggleSaved} onExam={onExam} />);
    expect(screen.getByRole('button', { name: '★ Hapus dari Tersimpan' })).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Lanjut ke Assessment →' }));
    expect(onExam).toHaveBeenCalled();
  });

  it('shows the empty text and a zero count with no materials', () => {
    const { deliver } = setUp();
    deliver([]);
    expect(screen.getByText('0 materi')).toBeTruthy();
    expect(screen.getByText('Belum ada materi yang dipublikasikan.')).toBeTruthy();
  });
});
