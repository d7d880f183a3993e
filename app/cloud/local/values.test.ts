import { describe, expect, it } from 'vitest';
import { CloudTimestamp } from '../timestamp';
import type { FieldValue } from '../types';
import { decodeFields, decodeTimestamp, decodeValue, encodeTimestamp, encodeValue } from './values';

describe('encodeValue', () => {
  it.each<[string, FieldValue, unknown]>([
    ['null', null, { nullValue: null }],
    ['a boolean', false, { booleanValue: false }],
    ['a safe integer as decimal text', 42, { integerValue: '42' }],
    ['a negative integer', -7, { integerValue: '-7' }],
    ['zero as an integer', 0, { integerValue: '0' }],
    ['a fraction as a double', 1.5, { doubleValue: 1.5 }],
    ['minus zero as a double', -0, { doubleValue: -0 }],
    ['an integer beyond 2^53 as a double', 2 ** 53, { doubleValue: 2 ** 53 }],
    ['NaN in its text form', NaN, { doubleValue: 'NaN' }],
    ['Infinity in its text form', -Infinity, { doubleValue: '-Infinity' }],
    ['a string', 'Remote', { stringValue: 'Remote' }],
    ['an empty array', [], { arrayValue: {} }],
    ['an array', ['a', 1], { arrayValue: { values: [{ stringValue: 'a' }, { integerValue: '1' }] } }],
    [
      'a nested map',
      { a: { b: true } },
      { mapValue: { fields: { a: { mapValue: { fields: { b: { booleanValue: true } } } } } } },
    ],
    ['an empty map', {}, { mapValue: { fields: {} } }],
    ['a timestamp', new CloudTimestamp(0, 5_000_000), { timestampValue: '1970-01-01T00:00:00.005Z' }],
  ])('encodes %s', (_, value, expected) => {
    expect(encodeValue(value)).toEqual(expected);
  });

  it.each<[string, unknown, string]>([
    ['an array inside an array', { tags: [['x']] }, 'Array di dalam array tidak didukung (nilai.tags)'],
    ['undefined', { a: undefined }, 'Nilai tidak didukung di nilai.a: undefined'],
    ['a Date (not a timestamp)', { a: new Date(0) }, 'Nilai tidak didukung di nilai.a'],
  ])('refuses %s with a clear error', (_, value, message) => {
    expect(() => encodeValue(value as FieldValue)).toThrow(message);
  });
});

describe('timestamps', () => {
  it.each<[string, CloudTimestamp, string]>([
    ['whole seconds without a fraction', new CloudTimestamp(1_700_000_000, 0), '2023-11-14T22:13:20Z'],
    [
      'milliseconds in three digits',
      new CloudTimestamp(1_700_000_000, 120_000_000),
      '2023-11-14T22:13:20.120Z',
    ],
    [
      'microseconds in six digits',
      new CloudTimestamp(1_700_000_000, 123_456_000),
      '2023-11-14T22:13:20.123456Z',
    ],
    [
      'nanoseconds in nine digits',
      new CloudTimestamp(1_700_000_000, 123_456_789),
      '2023-11-14T22:13:20.123456789Z',
    ],
    ['a time before 1970', new CloudTimestamp(-1, 500_000_000), '1969-12-31T23:59:59.500Z'],
    ['rounding up to the next second', CloudTimestamp.fromMillis(1999.9999999), '1970-01-01T00:00:02Z'],
  ])('writes %s and reads it back', (_, timestamp, text) => {
    expect(encodeTimestamp(timestamp)).toBe(text);
    const back = decodeTimestamp(text);
    expect(back?.toMillis()).toBeCloseTo(timestamp.toMillis(), 6);
  });

  it('keeps every nanosecond through a round trip', () => {
    const back = decodeTimestamp(encodeTimestamp(new CloudTimestamp(1_767_323_045, 987_654_321)));
    expect(back).toEqual(new CloudTimestamp(1_767_323_045, 987_654_321));
  });

  it.each<[string, string, number | null]>([
    ['Z with microseconds', '2026-01-02T03:04:05.123456Z', Date.UTC(2026, 0, 2, 3, 4, 5, 123) + 0.456],
    ['a lower-case z', '2026-01-02T03:04:05z', Date.UTC(2026, 0, 2, 3, 4, 5)],
    ['an offset east of UTC (WIB)', '2026-01-02T10:04:05+07:00', Date.UTC(2026, 0, 2, 3, 4, 5)],
    ['an offset west of UTC', '2026-01-01T23:34:05-03:30', Date.UTC(2026, 0, 2, 3, 4, 5)],
    ['an impossible date', '2026-02-30T00:00:00Z', null],
    ['a time without a zone', '2026-01-02T03:04:05', null],
    ['a date only', '2026-01-02', null],
  ])('reads %s', (_, text, millis) => {
    expect(decodeTimestamp(text)?.toMillis() ?? null).toBe(millis);
  });

  it('refuses years outside 1 to 9999', () => {
    expect(() => encodeTimestamp(CloudTimestamp.fromMillis(Date.UTC(10000, 0, 1)))).toThrow('rentang');
  });
});

describe('decodeValue', () => {
  it.each<[string, unknown, FieldValue]>([
    ['an integer from decimal text', { integerValue: '-12' }, -12],
    ['an integer given as a number', { integerValue: 7 }, 7],
    ['a double', { doubleValue: 2.25 }, 2.25],
    ['a whole double', { doubleValue: 3 }, 3],
    ['Infinity from text', { doubleValue: 'Infinity' }, Infinity],
    ['NaN from text', { doubleValue: 'NaN' }, NaN],
    ['an integer that is no number', { integerValue: 'dua' }, null],
    ['an empty integer text', { integerValue: '' }, null],
    ['a string', { stringValue: 'Jakarta' }, 'Jakarta'],
    ['a string of the wrong type', { stringValue: 5 }, null],
    ['a boolean', { booleanValue: true }, true],
    ['null', { nullValue: null }, null],
    ['an empty array', { arrayValue: {} }, []],
    ['an array', { arrayValue: { values: [{ stringValue: 'a' }, { nullValue: null }] } }, ['a', null]],
    ['a map without fields', { mapValue: {} }, {}],
    [
      'a reference as its path',
      { referenceValue: 'projects/nusakerja-local/databases/(default)/documents/users/u1' },
      'users/u1',
    ],
    ['bytes as Base64 text', { bytesValue: 'AAE=' }, 'AAE='],
    ['a malformed timestamp', { timestampValue: 'kemarin' }, null],
    ['an unknown kind', { fooValue: 1 }, null],
    ['something that is no value', 'teks', null],
  ])('reads %s', (_, value, expected) => {
    expect(decodeValue(value)).toEqual(expected);
  });

  it('reads a timestamp as a CloudTimestamp', () => {
    const value = decodeValue({ timestampValue: '2026-01-02T03:04:05.5Z' });
    expect(value).toBeInstanceOf(CloudTimestamp);
    expect((value as CloudTimestamp).toDate().toISOString()).toBe('2026-01-02T03:04:05.500Z');
  });

  it('keeps a field named __proto__ as data', () => {
    const fields = decodeFields(
      JSON.parse('{"__proto__": {"stringValue": "x"}, "judul": {"stringValue": "y"}}'),
    );
    expect(Object.keys(fields)).toEqual(['__proto__', 'judul']);
    expect(Object.getPrototypeOf(fields)).toBe(Object.prototype);
  });
});
