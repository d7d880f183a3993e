import { useMemo } from 'react';
import type { LiveRecord } from '../../app/helpers/liveCollection';
import { LoadStatePanel } from '../../app/helpers/LoadStatePanel';
import { textOf } from '../../app/helpers/text';
import { idOf } from './records';
import { savedRecords } from './savedLists';

export interface SavedItemsProps {
  /** The shell's live `lowongan` collection. */
  vacancies: { records: readonly LiveRecord[]; loading: boolean; error: string };
  /** The records of the shell's `materi` collection (open while this view is current). */
  materials: readonly LiveRecord[];
  savedVacancyIds: readonly string[];
  savedMaterialIds: readonly string[];
  toggleSavedVacancy: (id: string) => void;
  toggleSavedMaterial: (id: string) => void;
  /** Sets the current view to "Lowongan WFH/WFO" directly. */
  onOpenVacancies: () => void;
  /** Sets the current view to "Learning Center" directly. */
  onOpenLearningCenter: () => void;
}

/** The view "Tersimpan": the saved vacancies and materials that are still published. */
export function SavedItems({
  vacancies,
  materials,
  savedVacancyIds,
  savedMaterialIds,
  toggleSavedVacancy,
  toggleSavedMaterial,
  onOpenVacancies,
  onOpenLearningCenter,
}: SavedItemsProps) {
  const jobs = useMemo(
    () => savedRecords(vacancies.records, savedVacancyIds),
    [vacancies.records, savedVacancyIds],
  );
  const lessons = useMemo(() => savedRecords(materials, savedMaterialIds), [materials, savedMaterialIds]);

  return (
    <section className="panel">
      <h2>Konten Tersimpan</h2>
      <p>Daftar ini disimpan di perangkat untuk akunmu.</p>

      <h3>Lowongan Tersimpan</h3>
      <LoadStatePanel
        loading={vacancies.loading}
        error={vacancies.error}
        count={jobs.length}
        empty="Belum ada lowongan tersimpan yang masih aktif."
      />
      {jobs.map((job) => (
        <div className="saved-row" key={idOf(job)}>
          <div>
            <strong>{textOf(job.judul)}</strong>
            <p>
              {textOf(job.perusahaan)} · {textOf(job.lokasi)}
            </p>
          </div>
          <div className="actions">
            <button type="button" className="button ghost" onClick={() => toggleSavedVacancy(idOf(job))}>
              Hapus
            </button>
            <button type="button" className="button primary" onClick={onOpenVacancies}>
              Lihat Lowongan
            </button>
          </div>
        </div>
      ))}

      <h3>Materi Tersimpan</h3>
      {lessons.length === 0 && <p className="muted">Belum ada materi tersimpan.</p>}
      {lessons.map((lesson) => (
        <div className="saved-row" key={idOf(lesson)}>
          <strong>{textOf(lesson.judul)}</strong>
          <div className="actions">
            <button type="button" className="button ghost" onClick={() => toggleSavedMaterial(idOf(lesson))}>
              Hapus
            </button>
            <button type="button" className="button primary" onClick={onOpenLearningCenter}>
              Buka Learning Center
            </button>
          </div>
        </div>
      ))}
    </section>
  );
}
