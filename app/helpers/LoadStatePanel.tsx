interface LoadStatePanelProps {
  loading: boolean;
  error: string;
  /** Number of records the view shows; 0 or absent shows the `empty` text. */
  count?: number;
  empty: string;
}

/** The loading / failure / empty block that a view puts above its list. */
export function LoadStatePanel({ loading, error, count, empty }: LoadStatePanelProps) {
  if (loading) return <div className="empty-state">Memuat data dari Firebase...</div>;
  if (error !== '') {
    return (
      <div className="error-message">
        {'Gagal memuat data: '}
        {error}
        {'. Hubungi admin jika masalah berlanjut.'}
      </div>
    );
  }
  if (!count) return <div className="empty-state">{empty}</div>;
  return null;
}
