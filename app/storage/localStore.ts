// The per-user local store of this computer (the web view's localStorage). Every access is guarded:
// a store that is missing, disabled or full never throws to the caller.

function store(): Storage | null {
  try {
    return typeof window === 'undefined' ? null : (window.localStorage ?? null);
  } catch {
    return null;
  }
}

/** The text stored under `key`, or null when there is none or the store cannot be read. */
export function readLocalText(key: string): string | null {
  try {
    return store()?.getItem(key) ?? null;
  } catch {
    return null;
  }
}

/** Stores `text` under `key`; false when there is no store or it refused the write. */
export function writeLocalText(key: string, text: string): boolean {
  const local = store();
  if (!local) return false;
  try {
    local.setItem(key, text);
    return true;
  } catch {
    return false;
  }
}

/** Deletes `key`; a missing store or a refused deletion is ignored. */
export function removeLocalKey(key: string): void {
  try {
    store()?.removeItem(key);
  } catch {
    // Nothing to do: the record simply stays.
  }
}

/** Parses a stored JSON text; `undefined` when it is not valid JSON. */
export function parseJson(text: string): unknown {
  try {
    return JSON.parse(text) as unknown;
  } catch {
    return undefined;
  }
}

/** True for a JSON object (not null, not a list). */
export function isPlainObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}
