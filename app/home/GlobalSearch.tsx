import { Icon } from '../icons/Icon';
import type { ViewId } from '../shell/menu';
import { searchQueryOf, type SearchResult } from './searchResults';

interface GlobalSearchProps {
  text: string;
  onTextChange: (text: string) => void;
  onClose: () => void;
  results: readonly SearchResult[];
  navigateTo: (view: ViewId) => void;
}

/** The search panel under the top bar's search button: finds vacancies, materials and e-books. */
export function GlobalSearch({ text, onTextChange, onClose, results, navigateTo }: GlobalSearchProps) {
  const empty = searchQueryOf(text) === '';
  return (
    <div className="global-search-panel">
      <div className="search-panel-top">
        <Icon name="search" size={20} />
        <input
          type="search"
          autoFocus
          placeholder="Cari materi, lowongan, atau e-book..."
          aria-label="Pencarian semua konten"
          value={text}
          onChange={(event) => onTextChange(event.target.value)}
          // A search field clears itself on Escape; here Escape changes nothing.
          onKeyDown={(event) => {
            if (event.key === 'Escape') event.preventDefault();
          }}
        />
        <button type="button" className="icon-clear" aria-label="Tutup pencarian" onClick={onClose}>
          <Icon name="x" size={17} />
        </button>
      </div>
      <div className="global-search-results">
        {empty ? (
          <p className="search-hint">Ketik judul pekerjaan, topik belajar, atau nama e-book.</p>
        ) : results.length === 0 ? (
          <p className="search-hint">Tidak ada konten yang cocok.</p>
        ) : (
          results.map((result) => (
            <button key={result.id} type="button" onClick={() => navigateTo(result.page)}>
              <span>
                <strong>{result.title}</strong>
                <small>{result.kind} · Buka halaman</small>
              </span>
              <Icon name="chevron-right" size={18} />
            </button>
          ))
        )}
      </div>
    </div>
  );
}
