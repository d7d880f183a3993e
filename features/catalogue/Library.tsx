import { useState } from 'react';
import { useLiveCollection, type LiveRecord } from '../../app/helpers/liveCollection';
import { LoadStatePanel } from '../../app/helpers/LoadStatePanel';
import { openSecureLink } from '../../app/helpers/openSecureLink';
import { textOf } from '../../app/helpers/text';
import { Icon } from '../../app/icons/Icon';
import { BookCover } from './BookCover';
import { PdfReader } from './PdfReader';
import { idOf } from './records';
import { usePdfAssembly, type OpenedBook } from './usePdfAssembly';

/** The view "Perpustakaan": the published e-books, each read by link, stored PDF or plain text. */
export function Library() {
  const { records, loading, error } = useLiveCollection('perpustakaan');
  const [opened, setOpened] = useState<OpenedBook | null>(null);

  return (
    <section className="panel">
      <div className="section-title">
        <div>
          <h2>Perpustakaan E-Book</h2>
          <p>Koleksi buku dan panduan</p>
        </div>
        <span className="pill">{records.length} buku</span>
      </div>

      {opened === null ? (
        <>
          <LoadStatePanel
            loading={loading}
            error={error}
            count={records.length}
            empty="Belum ada buku yang dipublikasikan."
          />
          <div className="library-book-grid">
            {records.map((book) => (
              <BookCard key={idOf(book)} book={book} onOpen={() => setOpened({ record: book })} />
            ))}
          </div>
        </>
      ) : (
        <BookDetail opened={opened} onBack={() => setOpened(null)} />
      )}
    </section>
  );
}

function BookCard({ book, onOpen }: { book: LiveRecord; onOpen: () => void }) {
  const judul = textOf(book.judul);
  const deskripsi = textOf(book.deskripsi);
  return (
    <div className="content-tile book-tile library-book-card">
      <BookCover judul={judul} sampulDataUrl={book.sampulDataUrl} />
      <strong>{judul}</strong>
      <p className="muted">{textOf(book.kategori)}</p>
      {deskripsi.trim() !== '' && <BookDescription deskripsi={deskripsi} />}
      <button type="button" className="button primary" onClick={onOpen}>
        Lihat Buku →
      </button>
    </div>
  );
}

/** A card's description: a three-line preview that opens to the whole text. */
function BookDescription({ deskripsi }: { deskripsi: string }) {
  const [open, setOpen] = useState(false);
  return (
    <details className="library-book-description" open={open}>
      <summary
        onClick={(event) => {
          // The state decides; the browser's own toggling is replaced so both stay in step.
          event.preventDefault();
          setOpen((current) => !current);
        }}
      >
        {!open && <span className="library-description-preview preserve">{deskripsi}</span>}
        {open ? (
          <span className="library-description-toggle library-description-hide">
            Tutup deskripsi <Icon name="chevron-down" size={14} />
          </span>
        ) : (
          <span className="library-description-toggle library-description-show">
            Baca selengkapnya <Icon name="chevron-down" size={14} />
          </span>
        )}
      </summary>
      <div className="small preserve library-description-full">{deskripsi}</div>
    </details>
  );
}

function BookDetail({ opened, onBack }: { opened: OpenedBook; onBack: () => void }) {
  const { record } = opened;
  const judul = textOf(record.judul);
  const deskripsi = textOf(record.deskripsi);
  const urlUnduh = textOf(record.urlUnduh);
  const pdfVersion = textOf(record.pdfVersion);
  const isi = textOf(record.isi);
  const pdf = usePdfAssembly(opened);

  return (
    <>
      <button type="button" className="button ghost" onClick={onBack}>
        ← Kembali ke daftar
      </button>
      <div className="book-details">
        <BookCover judul={judul} sampulDataUrl={record.sampulDataUrl} large />
        <div>
          <h3>{judul}</h3>
          <span className="tag">{textOf(record.kategori)}</span>
          {deskripsi !== '' && <p className="preserve">{deskripsi}</p>}
          {urlUnduh !== '' && (
            <button type="button" className="button primary" onClick={() => openSecureLink(urlUnduh)}>
              Buka E-Book di Google Drive ↗
            </button>
          )}
        </div>
      </div>
      {urlUnduh === '' && (
        <>
          {pdf.loading && <p className="muted">Memuat PDF untuk dibaca...</p>}
          {pdf.error !== '' && <div className="error-message">Gagal membuka e-book: {pdf.error}</div>}
          {pdf.data !== null && <PdfReader data={pdf.data} title={`Baca PDF ${judul}`} />}
          {pdfVersion === '' &&
            (isi !== '' ? (
              <div className="reading preserve">{isi}</div>
            ) : (
              <p className="muted">Link buku belum disediakan oleh admin.</p>
            ))}
        </>
      )}
    </>
  );
}
