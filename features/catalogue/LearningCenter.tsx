import { useMemo, useState } from 'react';
import { creationOrder } from '../../app/helpers/dates';
import { useLiveCollection, type LiveRecord } from '../../app/helpers/liveCollection';
import { LoadStatePanel } from '../../app/helpers/LoadStatePanel';
import { openSecureLink } from '../../app/helpers/openSecureLink';
import { textOf } from '../../app/helpers/text';
import { Icon } from '../../app/icons/Icon';
import { coverImageData } from './cover';
import { idOf } from './records';

export interface LearningCenterProps {
  /** Saved material ids. */
  saved: readonly string[];
  onToggleSaved: (id: string) => void;
  /** Goes to the view "Assessment". */
  onExam: () => void;
}

/** The view "Learning Center": the published materials as cover tiles, oldest first, read in place. */
export function LearningCenter({ saved, onToggleSaved, onExam }: LearningCenterProps) {
  const { records, loading, error } = useLiveCollection('materi');
  // The record as delivered when its tile was chosen; live changes reach it only when reopened.
  const [openMaterial, setOpenMaterial] = useState<LiveRecord | null>(null);
  const ordered = useMemo(() => [...records].sort(creationOrder), [records]);

  return (
    <section className="panel learning-center">
      <div className="section-title">
        <div>
          <h2>Learning Center</h2>
          <p>
            Pelajari materi langsung di aplikasi atau akses materi tambahan melalui Google Drive yang
            disediakan oleh Komunitas Nusakerja.
          </p>
        </div>
        <span className="pill">{records.length} materi</span>
      </div>

      {openMaterial === null ? (
        <>
          <LoadStatePanel
            loading={loading}
            error={error}
            count={records.length}
            empty="Belum ada materi yang dipublikasikan."
          />
          <div className="learning-cover-grid">
            {ordered.map((material) => (
              <MaterialTile
                key={idOf(material)}
                material={material}
                onOpen={() => setOpenMaterial(material)}
              />
            ))}
          </div>
        </>
      ) : (
        <MaterialDetail
          material={openMaterial}
          saved={saved.includes(idOf(openMaterial))}
          onBack={() => setOpenMaterial(null)}
          onToggleSaved={() => onToggleSaved(idOf(openMaterial))}
          onExam={onExam}
        />
      )}
    </section>
  );
}

function MaterialTile({ material, onOpen }: { material: LiveRecord; onOpen: () => void }) {
  const judul = textOf(material.judul);
  const cover = coverImageData(material.sampulDataUrl);
  return (
    <button type="button" className="content-tile learning-cover-card" onClick={onOpen}>
      <span className="learning-cover-slot">
        {cover !== null ? (
          <img className="learning-cover-img" src={cover} alt={`Gambar ${judul}`} />
        ) : (
          <span className="tile-symbol learning-cover-placeholder">
            <Icon name="book" size={25} />
          </span>
        )}
      </span>
      <span className="learning-cover-info">
        <strong>{judul}</strong>
        <span className="muted">{textOf(material.kategori)}</span>
        <span className="link-label">
          {textOf(material.urlMateri) !== '' ? 'Buka materi →' : 'Baca materi →'}
        </span>
      </span>
    </button>
  );
}

interface MaterialDetailProps {
  material: LiveRecord;
  saved: boolean;
  onBack: () => void;
  onToggleSaved: () => void;
  onExam: () => void;
}

function MaterialDetail({ material, saved, onBack, onToggleSaved, onExam }: MaterialDetailProps) {
  const judul = textOf(material.judul);
  const isi = textOf(material.isi);
  const urlMateri = textOf(material.urlMateri);
  const cover = coverImageData(material.sampulDataUrl);

  let body;
  if (isi.trim() !== '') body = <div className="reading preserve">{isi}</div>;
  else if (urlMateri !== '') body = <p className="muted">Materi ini tersedia dalam dokumen Google Drive.</p>;
  else body = <p className="muted">Materi belum tersedia. Hubungi admin.</p>;

  return (
    <>
      <button type="button" className="button ghost" onClick={onBack}>
        ← Kembali ke daftar
      </button>
      <div className="learning-detail">
        {cover !== null && <img className="learning-detail-cover" src={cover} alt={`Gambar ${judul}`} />}
        <div className="learning-detail-copy">
          <h3>{judul}</h3>
          <span className="tag">{textOf(material.kategori)}</span>
          {body}
          {urlMateri !== '' && (
            <button type="button" className="button primary" onClick={() => openSecureLink(urlMateri)}>
              Buka Materi di Google Drive ↗
            </button>
          )}
        </div>
      </div>
      <div className="actions">
        <button type="button" className="button ghost" onClick={onToggleSaved} aria-pressed={saved}>
          {saved ? '★ Hapus dari Tersimpan' : '☆ Simpan Materi'}
        </button>
        <button type="button" className="button primary" onClick={onExam}>
          Lanjut ke Assessment →
        </button>
      </div>
    </>
  );
}
