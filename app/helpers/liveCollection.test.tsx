import { act, renderHook } from '@testing-library/react';
import type { ReactNode } from 'react';
import { describe, expect, it } from 'vitest';
import { CloudProvider } from '../cloud/context';
import { doc, makeFakeCloud } from './fakeCloud';
import { useLiveCollection, useSwitchableLiveCollection, type LiveCollectionResult } from './liveCollection';

function setUp(hook: (name: string) => LiveCollectionResult, name: string) {
  const fake = makeFakeCloud();
  const wrapper = ({ children }: { children: ReactNode }) => (
    <CloudProvider cloud={fake.cloud}>{children}</CloudProvider>
  );
  const view = renderHook(({ name: current }) => hook(current), { wrapper, initialProps: { name } });
  return { fake, view };
}

const shape = ({ records, loading, error }: LiveCollectionResult) => ({
  ids: records.map((r) => r.id),
  loading,
  error,
});

describe('useLiveCollection', () => {
  it('queries only published records and maps documents to records with a field id winning', () => {
    const { fake, view } = setUp(useLiveCollection, 'materi');
    const [listener] = fake.live('materi');
    expect(listener.query).toEqual({ collection: 'materi', where: [{ field: 'aktif', value: true }] });
    act(() => listener.deliver([doc('d1', { judul: 'A' }), doc('d2', { id: 'own', judul: 'B' })]));
    expect(view.result.current.records).toEqual([
      { id: 'd1', judul: 'A' },
      { id: 'own', judul: 'B' },
    ]);
  });

  it('goes loading → records → failure keeping records → new name keeps records until its answer', () => {
    const { fake, view } = setUp(useLiveCollection, 'materi');
    const seen = [shape(view.result.current)];
    act(() => fake.live('materi')[0].deliver([doc('a', {}), doc('b', {})]));
    seen.push(shape(view.result.current));
    act(() => fake.live('materi')[0].fail('Missing or insufficient permissions.'));
    seen.push(shape(view.result.current));
    view.rerender({ name: 'perpustakaan' });
    seen.push(shape(view.result.current));
    expect(fake.live('materi')).toHaveLength(0);
    act(() => fake.live('perpustakaan')[0].deliver([doc('c', {})]));
    seen.push(shape(view.result.current));
    expect(seen).toEqual([
      { ids: [], loading: true, error: '' },
      { ids: ['a', 'b'], loading: false, error: '' },
      { ids: ['a', 'b'], loading: false, error: 'Missing or insufficient permissions.' },
      { ids: ['a', 'b'], loading: true, error: '' },
      { ids: ['c'], loading: false, error: '' },
    ]);
  });

  it('stops the query when its user closes and ignores an answer that arrives afterwards', () => {
    const { fake, view } = setUp(useLiveCollection, 'materi');
    const [listener] = fake.listeners;
    view.unmount();
    expect(listener.stopped).toBe(true);
    act(() => listener.deliver([doc('late', {})]));
    expect(view.result.current.records).toEqual([]);
  });
});

describe('useSwitchableLiveCollection', () => {
  it('with the empty name runs no query and reports nothing loading', () => {
    const { fake, view } = setUp(useSwitchableLiveCollection, '');
    expect(fake.listeners).toHaveLength(0);
    expect(shape(view.result.current)).toEqual({ ids: [], loading: false, error: '' });
  });

  it('never reports records of the previous name: materi → "" → materi', () => {
    const { fake, view } = setUp(useSwitchableLiveCollection, 'materi');
    act(() => fake.live('materi')[0].deliver([doc('m1', {})]));
    const first = fake.listeners[0];
    view.rerender({ name: '' });
    expect(shape(view.result.current)).toEqual({ ids: [], loading: false, error: '' });
    expect(first.stopped).toBe(true);
    act(() => first.deliver([doc('late', {})]));
    expect(shape(view.result.current)).toEqual({ ids: [], loading: false, error: '' });
    view.rerender({ name: 'materi' });
    expect(shape(view.result.current)).toEqual({ ids: [], loading: true, error: '' });
    act(() => fake.live('materi')[0].deliver([doc('m2', {})]));
    expect(shape(view.result.current)).toEqual({ ids: ['m2'], loading: false, error: '' });
  });

  it('empties the records on a failure', () => {
    const { fake, view } = setUp(useSwitchableLiveCollection, 'lowongan');
    act(() => fake.live('lowongan')[0].deliver([doc('v1', {})]));
    act(() => fake.live('lowongan')[0].fail('offline'));
    expect(shape(view.result.current)).toEqual({ ids: [], loading: false, error: 'offline' });
  });

  it('switching between two names shows no records until the new one answers', () => {
    const { fake, view } = setUp(useSwitchableLiveCollection, 'materi');
    act(() => fake.live('materi')[0].deliver([doc('m1', {})]));
    view.rerender({ name: 'perpustakaan' });
    expect(shape(view.result.current)).toEqual({ ids: [], loading: true, error: '' });
    act(() => fake.live('perpustakaan')[0].deliver([doc('p1', {})]));
    expect(shape(view.result.current)).toEqual({ ids: ['p1'], loading: false, error: '' });
  });
});
