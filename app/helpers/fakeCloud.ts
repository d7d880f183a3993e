// A scripted stand-in for the cloud services, for component tests: live queries are recorded and
// answered by the test; one-time reads are answered by functions the test provides.

import type { CloudDocument, CloudServices, DocumentSnapshot, QuerySpec, Unsubscribe } from '../cloud/types';

export interface FakeListener {
  query: QuerySpec;
  stopped: boolean;
  deliver(documents: CloudDocument[]): void;
  fail(message: string): void;
}

export interface FakeCloud {
  cloud: CloudServices;
  listeners: FakeListener[];
  /** The listeners of one collection that have not been stopped. */
  live(collection: string): FakeListener[];
  getQuery: (query: QuerySpec) => Promise<CloudDocument[]>;
  getDocument: (path: string) => Promise<DocumentSnapshot>;
}

const notScripted = (what: string) => () => Promise.reject(new Error(`${what} is not scripted in this test`));

export function doc(id: string, fields: CloudDocument['fields'], collection = 'test'): CloudDocument {
  return { id, path: `${collection}/${id}`, fields };
}

export function makeFakeCloud(): FakeCloud {
  const fake: FakeCloud = {
    listeners: [],
    live: (collection) => fake.listeners.filter((l) => !l.stopped && l.query.collection === collection),
    getQuery: notScripted('getQuery'),
    getDocument: notScripted('getDocument'),
    cloud: {
      auth: new Proxy({} as CloudServices['auth'], {
        get: () => notScripted('auth'),
      }),
      documents: {
        listenQuery(query, onNext, onError): Unsubscribe {
          const listener: FakeListener = {
            query,
            stopped: false,
            // Delivered even after a stop, so tests can play a late answer that was already on its way.
            deliver: (documents) => onNext(documents),
            fail: (message) => onError(message),
          };
          fake.listeners.push(listener);
          return () => {
            listener.stopped = true;
          };
        },
        listenDocument: () => () => undefined,
        getQuery: (query) => fake.getQuery(query),
        getDocument: (path) => fake.getDocument(path),
        setDocument: notScripted('setDocument'),
        updateDocument: notScripted('updateDocument'),
        addDocument: notScripted('addDocument'),
      },
    },
  };
  return fake;
}
