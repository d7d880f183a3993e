// The member's tracked job applications: a list of entries kept per user in the local store,
// newest first. The shell holds the list; the vacancy board adds to it through `trackVacancy`.

import { useCallback, useEffect, useState } from 'react';
import { isPlainObject, parseJson, readLocalText, writeLocalText } from '../../app/storage/localStore';

export type ApplicationStatus = 'Disimpan' | 'Dilamar' | 'Assessment' | 'Interview' | 'Selesai';

export interface ApplicationEntry {
  id: string;
  jobId?: string;
  judul: string;
  perusahaan: string;
  status: ApplicationStatus;
  dibuatPada: string;
  diperbaruiPada: string;
  catatan?: string;
  tindakLanjut?: string;
}

export const applicationsKey = (uid: string): string => `career_applications_${uid}`;

/** Reads the stored list: a JSON array as it stands; no text, another value or bad JSON is empty. */
export function parseApplications(text: string | null): ApplicationEntry[] {
  if (text === null) return [];
  const value = parseJson(text);
  return Array.isArray(value) ? (value as ApplicationEntry[]) : [];
}

/** The vacancy ids of the entries made from the vacancy board, leaving out entries without one. */
export function trackedJobIds(list: readonly unknown[]): string[] {
  return list.flatMap((entry) =>
    isPlainObject(entry) && typeof entry.jobId === 'string' && entry.jobId !== '' ? [entry.jobId] : [],
  );
}

/** A random version-4 UUID; where none can be made, the time in milliseconds and random hex digits. */
export function makeEntryId(): string {
  if (typeof crypto !== 'undefined' && typeof crypto.randomUUID === 'function') return crypto.randomUUID();
  return `${Date.now()}-${Math.random().toString(16).slice(2)}`;
}

/**
 * The list with a new entry for a vacancy at its front, or null when the vacancy already has an
 * entry. Title and company are kept as passed.
 */
export function withTrackedVacancy(
  list: readonly ApplicationEntry[],
  vacancy: { id: string; judul: string; perusahaan: string },
  now: Date = new Date(),
  makeId: () => string = makeEntryId,
): ApplicationEntry[] | null {
  if (list.some((entry) => isPlainObject(entry) && entry.jobId === vacancy.id)) return null;
  const time = now.toISOString();
  const entry: ApplicationEntry = {
    id: makeId(),
    jobId: vacancy.id,
    judul: vacancy.judul,
    perusahaan: vacancy.perusahaan,
    status: 'Disimpan',
    dibuatPada: time,
    diperbaruiPada: time,
  };
  return [entry, ...list];
}

export interface TrackedApplications {
  list: ApplicationEntry[];
  setList: (next: ApplicationEntry[]) => void;
  /** Adds an entry for the vacancy unless one exists; true when one was added. */
  trackVacancy: (id: string, judul: string, perusahaan: string) => boolean;
}

/** The shell's list: read once for the member, written back after reading and after every change. */
export function useTrackedApplications(uid: string): TrackedApplications {
  const key = applicationsKey(uid);
  const [state, setState] = useState(() => ({ key, list: parseApplications(readLocalText(key)) }));
  if (state.key !== key) {
    setState({ key, list: parseApplications(readLocalText(key)) });
  }
  useEffect(() => {
    // A refused write keeps the list in memory for this session.
    writeLocalText(state.key, JSON.stringify(state.list));
  }, [state]);
  const setList = useCallback(
    (next: ApplicationEntry[]) => setState((prev) => ({ key: prev.key, list: next })),
    [],
  );
  const trackVacancy = useCallback(
    (id: string, judul: string, perusahaan: string) => {
      const next = withTrackedVacancy(state.list, { id, judul, perusahaan });
      if (next === null) return false;
      setState({ key: state.key, list: next });
      return true;
    },
    [state],
  );
  return { list: state.list, setList, trackVacancy };
}
