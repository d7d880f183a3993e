import { useEffect, useState } from 'react';
import { useCloud } from '../cloud/context';
import type { CloudDocument, FieldValue, Fields } from '../cloud/types';

/**
 * A delivered record: the document id under `id`, then every field of the document. A field that
 * is itself named `id` takes the place of the document id (so `id` is whatever that field holds).
 */
export type LiveRecord = Fields & { id: FieldValue };

/** The current result of a live collection. */
export interface LiveCollectionResult {
  records: LiveRecord[];
  loading: boolean;
  error: string;
}

interface State extends LiveCollectionResult {
  /** The collection this state belongs to. */
  name: string;
}

/** Turns a delivered document into a record. */
export function recordOf(document: CloudDocument): LiveRecord {
  return { id: document.id, ...document.fields };
}

/** Listens to the published (`aktif` == true) documents of one collection; returns the unsubscribe. */
function useActiveQuery(
  name: string,
  onRecords: (subscribedName: string, records: LiveRecord[]) => void,
  onFailure: (subscribedName: string, message: string) => void,
): void {
  const { documents } = useCloud();
  useEffect(() => {
    if (name === '') return undefined;
    let active = true;
    const stop = documents.listenQuery(
      { collection: name, where: [{ field: 'aktif', value: true }] },
      (delivered) => {
        if (active) onRecords(name, delivered.map(recordOf));
      },
      (message) => {
        if (active) onFailure(name, message);
      },
    );
    return () => {
      active = false;
      stop();
    };
    // The callbacks only call state setters, which never change; the query depends on the name alone.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [documents, name]);
}

/**
 * The live published records of a collection for a view. Starts loading with no records; a new
 * name keeps the records of before until the first answer; a failure keeps them too.
 */
export function useLiveCollection(name: string): LiveCollectionResult {
  const [state, setState] = useState<State>({ name, records: [], loading: true, error: '' });
  if (state.name !== name) {
    setState({ ...state, name, loading: true, error: '' });
  }
  useActiveQuery(
    name,
    (subscribedName, records) =>
      setState((prev) => (prev.name === subscribedName ? { ...prev, records, loading: false } : prev)),
    (subscribedName, message) =>
      setState((prev) => (prev.name === subscribedName ? { ...prev, error: message, loading: false } : prev)),
  );
  return resultOf(state.name === name ? state : { ...state, loading: true, error: '' });
}

/**
 * The live published records of a collection that the shell switches on and off: the empty name
 * means no query. Records never outlive a change of name, and a failure empties them.
 */
export function useSwitchableLiveCollection(name: string): LiveCollectionResult {
  const initial = (forName: string): State => ({
    name: forName,
    records: [],
    loading: forName !== '',
    error: '',
  });
  const [state, setState] = useState<State>(() => initial(name));
  if (state.name !== name) {
    setState(initial(name));
  }
  useActiveQuery(
    name,
    (subscribedName, records) =>
      setState((prev) =>
        prev.name === subscribedName ? { name: subscribedName, records, loading: false, error: '' } : prev,
      ),
    (subscribedName, message) =>
      setState((prev) =>
        prev.name === subscribedName
          ? { name: subscribedName, records: [], loading: false, error: message }
          : prev,
      ),
  );
  return resultOf(state.name === name ? state : initial(name));
}

function resultOf({ records, loading, error }: State): LiveCollectionResult {
  return { records, loading, error };
}
