// Firestore REST value encoding for the content file that `nusakerja-server import` loads.
// Each helper returns one encoded value; `doc` pairs a document path with its fields.

export const str = (value) => ({ stringValue: value });
export const int = (value) => {
  if (!Number.isSafeInteger(value)) throw new Error(`not an integer: ${value}`);
  return { integerValue: String(value) };
};
export const bool = (value) => ({ booleanValue: value });
export const nil = () => ({ nullValue: null });

/** A timestamp from an ISO-8601 text; always written in UTC with the "Z" suffix. */
export const ts = (iso) => {
  const ms = Date.parse(iso);
  if (!Number.isFinite(ms)) throw new Error(`not a time: ${iso}`);
  return { timestampValue: new Date(ms).toISOString() };
};

export const millis = (iso) => {
  const ms = Date.parse(iso);
  if (!Number.isFinite(ms)) throw new Error(`not a time: ${iso}`);
  return ms;
};

/**
 * A document of the content file. `fields` maps names to encoded values; entries whose value is
 * `undefined` are left out, so a record can drop a field by leaving it unset.
 */
export function doc(path, fields) {
  const segments = path.split('/');
  if (segments.length % 2 !== 0 || segments.some((s) => s === '' || s === '.' || s === '..')) {
    throw new Error(`not a document path: ${path}`);
  }
  const kept = {};
  for (const [name, value] of Object.entries(fields)) {
    if (value !== undefined) kept[name] = value;
  }
  return { path, fields: kept };
}
