import { CloudTimestamp } from '../cloud/timestamp';

/** A stored timestamp: our own `CloudTimestamp`, or an object that behaves like one. */
function isTimestamp(value: unknown): value is Pick<CloudTimestamp, 'toMillis' | 'toDate'> {
  if (value instanceof CloudTimestamp) return true;
  if (typeof value !== 'object' || value === null) return false;
  const candidate = value as { toMillis?: unknown; toDate?: unknown };
  return typeof candidate.toMillis === 'function' && typeof candidate.toDate === 'function';
}

/** The date part of a stored timestamp in the id-ID locale (for example 5/3/2025); "-" for anything else. */
export function formatDate(value: unknown): string {
  if (!isTimestamp(value)) return '-';
  const date = value.toDate();
  if (!Number.isFinite(date.getTime())) return '-';
  return date.toLocaleDateString('id-ID');
}

const finiteOrNull = (ms: number): number | null => (Number.isFinite(ms) ? ms : null);

/** Reads a time of any stored form as milliseconds since the Unix epoch, or null when it holds none. */
export function timeOf(value: unknown): number | null {
  if (value instanceof Date) return finiteOrNull(value.getTime());
  if (typeof value === 'number') return Number.isFinite(value) && value > 0 ? value : null;
  if (typeof value === 'string') return finiteOrNull(Date.parse(value));
  if (isTimestamp(value)) return finiteOrNull(value.toMillis());
  if (typeof value === 'object' && value !== null) {
    const { seconds, nanoseconds } = value as { seconds?: unknown; nanoseconds?: unknown };
    if (typeof seconds === 'number') {
      return seconds * 1000 + (typeof nanoseconds === 'number' ? nanoseconds / 1_000_000 : 0);
    }
  }
  return null;
}

/** Any record; only its `createdAt` and `createdAtMs` fields are read. */
type CreatedRecord = object;

/** The creation time of a record: `createdAt`, else `createdAtMs`, else 0. */
export function creationTime(record: CreatedRecord): number {
  const { createdAt, createdAtMs } = record as { createdAt?: unknown; createdAtMs?: unknown };
  return timeOf(createdAt) ?? timeOf(createdAtMs) ?? 0;
}

/**
 * Compares two records by creation time, oldest first; records without a time come first.
 * `Array.prototype.sort` is stable, so records of equal time keep their delivered order.
 */
export function creationOrder(a: CreatedRecord, b: CreatedRecord): number {
  const difference = creationTime(a) - creationTime(b);
  return Number.isFinite(difference) ? difference : 0;
}
