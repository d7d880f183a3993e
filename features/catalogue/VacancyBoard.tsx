import { useMemo, useState } from 'react';
import { formatDate } from '../../app/helpers/dates';
import type { LiveRecord } from '../../app/helpers/liveCollection';
import { LoadStatePanel } from '../../app/helpers/LoadStatePanel';
import { openSecureLink } from '../../app/helpers/openSecureLink';
import { textOf } from '../../app/helpers/text';
import {
  ELIGIBILITY_OPTIONS,
  INITIAL_FILTERS,
  WORK_MODE_OPTIONS,
  eligibilityClass,
  eligibilityText,
  filterVacancies,
  indexVacancies,
  optionsFrom,
  type IndexedVacancy,
  type VacancyFilters,
} from './vacancyFilter';

export interface VacancyBoardProps {
  userId: string;
  /** Saved vacancy ids. */
  saved: readonly string[];
  onToggleSaved: (id: string) => void;
  /** Ids of the vacancies that already have an application entry. */
  trackedIds: readonly string[];
  onTrack: (id: string, judul: string, perusahaan: string) => void;
  /** The shell's live `lowongan` collection. */
  records: readonly LiveRecord[];
  loading: boolean;
  error: string;
}

/** The view "Lowongan WFH/WFO": the reviewed vacancies with free-text and drop-down filters. */
export function VacancyBoard({
  saved,
  onToggleSaved,
  trackedIds,
  onTrack,
  records,
  loading,
  error,
}: VacancyBoardProps) {
  const [filters, setFilters] = useState<VacancyFilters>(INITIAL_FILTERS);
  const [openId, setOpenId] = useState<string | null>(null);

  const indexed = useMemo(() => indexVacancies(records), [records]);
  const kindOptions = useMemo(() => optionsFrom(records, 'kategori'), [records]);
  const locationOptions = useMemo(() => optionsFrom(records, 'lokasi'), [records]);
  const shown = useMemo(() => filterVacancies(indexed, filters), [indexed, filters]);
  const savedIds = useMemo(() => new Set(saved), [saved]);
  const trackedSet = useMemo(() => new Set(trackedIds), [trackedIds]);

  const setFilter = (name: keyof VacancyFilters) => (value: string) =>
    setFilters((prev) => ({ ...prev, [name]: value }));

  return (
    <section className="panel">
      <div className="section-title">
        <div>
          <h2>Lowongan WFH / WFO</h2>
          <p>Temukan lowongan kerja yang telah ditinjau dan diverifikasi oleh tim komunitas.</p>
        </div>
        <span className="pill">{shown.length} lowongan</span>
      </div>

      <div className="filters">
        <label>
          Cari posisi atau perusahaan
          <input
            type="search"
            value={filters.search}
            placeholder="AI Trainer, evaluator, perusahaan..."
            onChange={(event) => setFilter('search')(event.target.value)}
          />
        </label>
        <FilterSelect
          label="Mode kerja"
          value={filters.workMode}
          options={WORK_MODE_OPTIONS}
          onChange={setFilter('workMode')}
        />
        <FilterSelect
          label="Jenis pekerjaan"
          value={filters.kind}
          options={kindOptions}
          onChange={setFilter('kind')}
        />
        <FilterSelect
          label="Lokasi"
          value={filters.location}
          options={locationOptions}
          onChange={setFilter('location')}
        />
        <FilterSelect
          label="Kelayakan Indonesia"
          value={filters.eligibility}
          options={ELIGIBILITY_OPTIONS}
          onChange={setFilter('eligibility')}
        />
      </div>

      <LoadStatePanel
        loading={loading}
        error={error}
        count={shown.length}
        empty="Belum ada lowongan yang tersedia atau sesuai pencarianmu."
      />

      <p className="small">
        Status kelayakan ditentukan berdasarkan hasil verifikasi tim komunitas dan bukan merupakan jaminan
        diterima bekerja. Pastikan untuk selalu memeriksa persyaratan terbaru melalui situs resmi perusahaan.
      </p>

      <div className="list-stack">
        {shown.map((vacancy) => (
          <VacancyCard
            key={vacancy.id}
            vacancy={vacancy}
            open={vacancy.id === openId}
            saved={savedIds.has(vacancy.id)}
            tracked={trackedSet.has(vacancy.id)}
            onToggleDetail={() => setOpenId((current) => (current === vacancy.id ? null : vacancy.id))}
            onToggleSaved={() => onToggleSaved(vacancy.id)}
            onTrack={() =>
              onTrack(vacancy.id, textOf(vacancy.record.judul), textOf(vacancy.record.perusahaan))
            }
          />
        ))}
      </div>
    </section>
  );
}

interface FilterSelectProps {
  label: string;
  value: string;
  options: readonly string[];
  onChange: (value: string) => void;
}

function FilterSelect({ label, value, options, onChange }: FilterSelectProps) {
  // A chosen option stays chosen after a live update removed it from the data: it is kept in the
  // list so the drop-down still shows it (and nothing matches until another option is picked).
  const shownOptions = options.includes(value) ? options : [...options, value];
  return (
    <label>
      {label}
      <select value={value} onChange={(event) => onChange(event.target.value)}>
        {shownOptions.map((option) => (
          <option key={option} value={option}>
            {option}
          </option>
        ))}
      </select>
    </label>
  );
}

interface VacancyCardProps {
  vacancy: IndexedVacancy;
  open: boolean;
  saved: boolean;
  tracked: boolean;
  onToggleDetail: () => void;
  onToggleSaved: () => void;
  onTrack: () => void;
}

function VacancyCard({
  vacancy,
  open,
  saved,
  tracked,
  onToggleDetail,
  onToggleSaved,
  onTrack,
}: VacancyCardProps) {
  const { record, kategori, lokasi, kelayakan } = vacancy;
  const judul = textOf(record.judul);
  const modeKerja = textOf(record.modeKerja);
  const bahasaKerja = textOf(record.bahasaKerja);
  const tingkatPengalaman = textOf(record.tingkatPengalaman);
  const terakhirDiperiksa = textOf(record.terakhirDiperiksa);
  const urlLamar = textOf(record.urlLamar);

  return (
    <article className="item-card">
      <div className="item-top">
        <div>
          <h3>{judul || 'Posisi tanpa judul'}</h3>
          <p className="muted">
            {textOf(record.perusahaan)} · {lokasi || 'Lokasi tidak disebutkan'}
          </p>
        </div>
        <span className="tag">{modeKerja || 'Belum ditentukan'}</span>
      </div>
      <p className="muted">{kategori}</p>
      <div className="job-eligibility">
        <span className={`job-eligibility-chip ${eligibilityClass(kelayakan)}`}>
          {eligibilityText(kelayakan)}
        </span>
        {bahasaKerja !== '' && <span className="job-detail-chip">Bahasa: {bahasaKerja}</span>}
        {tingkatPengalaman !== '' && <span className="job-detail-chip">Pengalaman: {tingkatPengalaman}</span>}
      </div>
      <p className="small">
        Terakhir diperbarui: {formatDate(record.updatedAt)}
        {terakhirDiperiksa !== '' && ` · Syarat diperiksa: ${terakhirDiperiksa}`}
      </p>
      {open && (
        <div className="detail-pane">
          <h4>Informasi &amp; persyaratan</h4>
          <p className="preserve">{textOf(record.deskripsi)}</p>
          <p className="small">
            Selalu periksa informasi pada laman resmi perusahaan sebelum mengirim lamaran.
          </p>
        </div>
      )}
      <div className="actions">
        <button type="button" className="button ghost" onClick={onToggleDetail} aria-expanded={open}>
          {open ? 'Tutup detail' : 'Lihat detail'}
        </button>
        <button type="button" className="button ghost" onClick={onToggleSaved} aria-pressed={saved}>
          {saved ? '★ Tersimpan' : '☆ Simpan'}
        </button>
        <button type="button" className="button ghost" onClick={onTrack} disabled={tracked}>
          {tracked ? '✓ Dalam Pelacak' : '＋ Catat di Pelacak'}
        </button>
        <button
          type="button"
          className="button primary"
          onClick={() => openSecureLink(urlLamar)}
          disabled={urlLamar === ''}
        >
          Lamar di situs resmi ↗
        </button>
      </div>
    </article>
  );
}
