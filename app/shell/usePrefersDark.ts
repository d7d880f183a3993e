import { useEffect, useState } from 'react';

const QUERY = '(prefers-color-scheme: dark)';

function mediaQuery(): MediaQueryList | null {
  return typeof window !== 'undefined' && typeof window.matchMedia === 'function'
    ? window.matchMedia(QUERY)
    : null;
}

/** Whether the system prefers dark colours, followed while the caller is shown; false where unknown. */
export function usePrefersDark(): boolean {
  const [prefersDark, setPrefersDark] = useState(() => mediaQuery()?.matches ?? false);
  useEffect(() => {
    const query = mediaQuery();
    if (!query) return undefined;
    const follow = (event: MediaQueryListEvent) => setPrefersDark(event.matches);
    query.addEventListener('change', follow);
    return () => query.removeEventListener('change', follow);
  }, []);
  return prefersDark;
}
