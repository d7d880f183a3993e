import {
  Bytes,
  GeoPoint,
  Timestamp,
  arrayUnion as sdkArrayUnion,
  serverTimestamp as sdkServerTimestamp,
} from 'firebase/firestore';
import { describe, expect, it } from 'vitest';
import { CloudTimestamp } from '../timestamp';
import { arrayUnion, serverTimestamp } from '../types';
import { fromFirestore, toFirestore } from './adapter';

describe('Firestore values as the views see them', () => {
  it('turns timestamps into CloudTimestamps at any depth', () => {
    const value = fromFirestore({ a: [new Timestamp(1_700_000_000, 5)], b: { c: new Timestamp(-1, 0) } });
    expect(value).toEqual({
      a: [new CloudTimestamp(1_700_000_000, 5)],
      b: { c: new CloudTimestamp(-1, 0) },
    });
    expect((value as { a: CloudTimestamp[] }).a[0]).toBeInstanceOf(CloudTimestamp);
  });

  it('reads the other kinds the same way as the local deployment', () => {
    expect(
      fromFirestore({
        n: 3,
        s: 'x',
        t: true,
        z: null,
        g: new GeoPoint(-6.2, 106.8),
        bytes: Bytes.fromBase64String('AAE='),
      }),
    ).toEqual({ n: 3, s: 'x', t: true, z: null, g: { latitude: -6.2, longitude: 106.8 }, bytes: 'AAE=' });
  });

  it('writes sentinels and timestamps as the SDK’s own values', () => {
    const data = toFirestore({
      at: serverTimestamp(),
      ids: arrayUnion('a', 'b'),
      when: new CloudTimestamp(12, 34),
      nested: { deep: serverTimestamp(), list: [1, 'x'] },
    }) as Record<string, unknown> & { nested: Record<string, unknown> };
    expect(sdkServerTimestamp().isEqual(data.at as ReturnType<typeof sdkServerTimestamp>)).toBe(true);
    expect(sdkArrayUnion('a', 'b').isEqual(data.ids as ReturnType<typeof sdkArrayUnion>)).toBe(true);
    expect(data.when).toEqual(new Timestamp(12, 34));
    expect(sdkServerTimestamp().isEqual(data.nested.deep as ReturnType<typeof sdkServerTimestamp>)).toBe(
      true,
    );
    expect(data.nested.list).toEqual([1, 'x']);
  });
});
