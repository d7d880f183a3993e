import type { LiveRecord } from '../../app/helpers/liveCollection';

/** The key of a delivered record (its document id, or the text of a field that took its place). */
export function idOf(record: LiveRecord): string {
  return typeof record.id === 'string' ? record.id : String(record.id);
}
