import { describe, expect, it } from 'vitest';
import { CloudTimestamp } from '../cloud/timestamp';
import { creationOrder, creationTime, formatDate, timeOf } from './dates';

describe('formatDate', () => {
  it('shows a timestamp as the id-ID numeric date without leading zeros, in local time', () => {
    const local = new Date(2025, 2, 5, 23, 59);
    expect(formatDate(CloudTimestamp.fromMillis(local.getTime()))).toBe('5/3/2025');
  });

  it.each([
    ['a missing field', undefined],
    ['a number', 1741132800000],
    ['a date text', '2025-03-05'],
    ['a Date', new Date(2025, 2, 5)],
    ['a seconds map that is no timestamp', { seconds: 1741132800, nanoseconds: 0 }],
    ['a timestamp of no valid time', new CloudTimestamp(Number.NaN, 0)],
  ])('shows "-" for %s', (_, value) => {
    expect(formatDate(value)).toBe('-');
  });
});

describe('timeOf', () => {
  it.each<[string, unknown, number | null]>([
    ['a date', new Date(Date.UTC(2025, 0, 2)), Date.UTC(2025, 0, 2)],
    ['an invalid date', new Date(Number.NaN), null],
    ['a positive number', 1500, 1500],
    ['0', 0, null],
    ['a negative number', -5, null],
    ['Infinity', Number.POSITIVE_INFINITY, null],
    ['an ISO date text', '2025-01-02T00:00:00Z', Date.UTC(2025, 0, 2)],
    ['a text that is no date', 'kemarin', null],
    ['the empty text', '', null],
    ['a timestamp', new CloudTimestamp(1700000000, 500_000_000), 1700000000500],
    ['a seconds map with nanoseconds', { seconds: 10, nanoseconds: 2_000_000 }, 10002],
    ['a seconds map without nanoseconds', { seconds: 10 }, 10000],
    ['a seconds map with text nanoseconds', { seconds: 10, nanoseconds: '5' }, 10000],
    ['a map whose seconds is a text', { seconds: '10' }, null],
    ['true', true, null],
    ['null', null, null],
    ['missing', undefined, null],
  ])('reads %s', (_, value, expected) => {
    expect(timeOf(value)).toBe(expected);
  });
});

describe('creationTime', () => {
  it.each<[string, Record<string, unknown>, number]>([
    ['createdAt when it gives a time', { createdAt: new CloudTimestamp(2, 0), createdAtMs: 9000 }, 2000],
    ['createdAtMs when createdAt is 0', { createdAt: 0, createdAtMs: 9000 }, 9000],
    ['createdAtMs when createdAt is missing', { createdAtMs: 9000 }, 9000],
    ['0 when createdAtMs is not positive', { createdAtMs: 0 }, 0],
    ['0 when neither gives a time', { createdAt: 'tidak tahu', createdAtMs: true }, 0],
  ])('takes %s', (_, record, expected) => {
    expect(creationTime(record)).toBe(expected);
  });
});

describe('creationOrder', () => {
  it('sorts oldest first, records without a time first, keeping the delivered order of equal times', () => {
    const records = [
      { id: 'a', createdAt: new CloudTimestamp(300, 0) },
      { id: 'b' },
      { id: 'c', createdAtMs: 100_000 },
      { id: 'd', createdAt: new CloudTimestamp(100, 0) },
      { id: 'e', createdAtMs: -1 },
      { id: 'f', createdAt: '1970-01-01T00:01:40Z' },
    ];
    expect(records.sort(creationOrder).map((r) => r.id)).toEqual(['b', 'e', 'c', 'd', 'f', 'a']);
  });

  it('treats a difference that is not finite as equal', () => {
    const huge = { createdAt: { seconds: Number.POSITIVE_INFINITY } };
    expect(creationOrder(huge, huge)).toBe(0);
  });
});
