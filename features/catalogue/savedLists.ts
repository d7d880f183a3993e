// The member's saved vacancy and material ids, kept per user in the local store as JSON arrays of
// strings. The shell holds the lists; this module reads, cleans, toggles and writes them.

import { useCallback, useEffect, useState } from 'react';
import type { LiveRecord } from '../../app/helpers/liveCollection';
import { idOf } from './records';

export const savedJobsKey = (uid: string): string => `saved_jobs_${uid}`;
export const savedMaterialsKey = (uid: string): string => `saved_materials_${uid}`;

/** Reads a stored list: the string elements of a JSON array in order; anything else is the empty list. */
export function parseSavedList(text: string | null): string[] {
  let value: unknown;
  try {
    value = JSON.parse(text ?? '[]');
  } catch {
    return [];
  }
  return Array.isArray(value)
    ? value.filter((element): element is string => typeof element === 'string')
    : [];
}

/** Removes every occurrence of a saved id, or appends it when it is not in the list. */
export function toggleSavedId(list: readonly string[], id: string): string[] {
  return list.includes(id) ? list.filter((saved) => saved !== id) : [...list, id];
}

export function readSavedList(key: string, storage: Storage = window.localStorage): string[] {
  try {
    return parseSavedList(storage.getItem(key));
  } catch {
    // A local store that cannot be read gives the empty list.
    return [];
  }
}

export function writeSavedList(
  key: string,
  list: readonly string[],
  storage: Storage = window.localStorage,
): void {
  try {
    storage.setItem(key, JSON.stringify(list));
  } catch {
    // A refused write (full store) keeps the list in memory for this session.
  }
}

/** The records whose id is in the saved list, in the order the collection delivers them. */
export function savedRecords(records: readonly LiveRecord[], saved: readonly string[]): LiveRecord[] {
  const ids = new Set(saved);
  return records.filter((record) => ids.has(idOf(record)));
}

export interface SavedList {
  list: string[];
  toggle: (id: string) => void;
  clear: () => void;
}

/**
 * One saved list for the shell: read from the local store when the key appears (the cleaned list
 * is written back at once) and written again after every change.
 */
export function useSavedList(key: string): SavedList {
  const [state, setState] = useState(() => ({ key, list: readSavedList(key) }));
  if (state.key !== key) {
    setState({ key, list: readSavedList(key) });
  }
  useEffect(() => {
    writeSavedList(state.key, state.list);
  }, [state]);
  const toggle = useCallback(
    (id: string) => setState((prev) => ({ key: prev.key, list: toggleSavedId(prev.list, id) })),
    [],
  );
  const clear = useCallback(() => setState((prev) => ({ key: prev.key, list: [] })), []);
  return { list: state.list, toggle, clear };
}
