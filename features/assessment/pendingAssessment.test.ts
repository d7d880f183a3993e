import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  clearPendingAssessment,
  pendingAssessmentKey,
  readPendingAssessment,
  writePendingAssessment,
} from './pendingAssessment';

const NOW = Date.UTC(2025, 2, 5, 8, 0, 0);
const MINUTE = 60_000;
const HOUR = 60 * MINUTE;
const KEY = pendingAssessmentKey('u1');

const valid = {
  assessmentId: 'a1',
  attemptId: 't1',
  expiresAt: NOW + 30 * MINUTE,
  answers: { q1: 2, q2: 0 },
  savedAt: NOW - MINUTE,
};

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(NOW);
  localStorage.clear();
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.useRealTimers();
});

describe('readPendingAssessment', () => {
  it('yields a valid record as stored, with the key ending in the uid', () => {
    localStorage.setItem('nusakerja_assessment_pending_v1_u1', JSON.stringify(valid));
    expect(readPendingAssessment('u1')).toEqual(valid);
    expect(readPendingAssessment('u2')).toBeNull();
  });

  it.each([
    ['expires 61 minutes ahead (the bound)', { expiresAt: NOW + 61 * MINUTE }, true],
    ['expires 62 minutes ahead', { expiresAt: NOW + 62 * MINUTE }, false],
    ['expires 61 minutes and 1 ms ahead', { expiresAt: NOW + 61 * MINUTE + 1 }, false],
    ['deadline passed 47 hours ago', { expiresAt: NOW - 47 * HOUR }, true],
    ['deadline passed exactly 48 hours ago', { expiresAt: NOW - 48 * HOUR }, true],
    ['deadline passed 49 hours ago', { expiresAt: NOW - 49 * HOUR }, false],
    ['answers is a list', { answers: [1, 2] }, false],
    ['answers is null', { answers: null }, false],
    ['answers is missing', { answers: undefined }, false],
    ['answers of any member types', { answers: { q1: 'x' } }, true],
    ['expiresAt is a text', { expiresAt: String(NOW) }, false],
    ['savedAt is missing', { savedAt: undefined }, false],
    ['assessmentId is a number', { assessmentId: 7 }, false],
    ['attemptId is missing', { attemptId: undefined }, false],
  ])('%s → kept: %s', (_label, change, kept) => {
    localStorage.setItem(KEY, JSON.stringify({ ...valid, ...change }));
    const result = readPendingAssessment('u1');
    if (kept) {
      expect(result).not.toBeNull();
      expect(localStorage.getItem(KEY)).not.toBeNull();
    } else {
      expect(result).toBeNull();
      expect(localStorage.getItem(KEY)).toBeNull();
    }
  });

  it.each([['null'], ['42'], ['"text"'], ['true'], ['[]']])('deletes the JSON value %s', (text) => {
    localStorage.setItem(KEY, text);
    expect(readPendingAssessment('u1')).toBeNull();
    expect(localStorage.getItem(KEY)).toBeNull();
  });

  it('leaves a text that is not JSON in place', () => {
    localStorage.setItem(KEY, '{"assessmentId":');
    expect(readPendingAssessment('u1')).toBeNull();
    expect(localStorage.getItem(KEY)).toBe('{"assessmentId":');
  });

  it('reads nothing for an empty uid and survives an unreadable store', () => {
    localStorage.setItem(pendingAssessmentKey(''), JSON.stringify({ ...valid, answers: [] }));
    expect(readPendingAssessment('')).toBeNull();
    expect(localStorage.getItem(pendingAssessmentKey(''))).not.toBeNull();

    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new Error('SecurityError');
    });
    expect(readPendingAssessment('u1')).toBeNull();
  });
});

describe('writePendingAssessment and clearPendingAssessment', () => {
  it('writes the members in order with savedAt set to now, then clears them', () => {
    writePendingAssessment('u1', {
      assessmentId: 'a1',
      attemptId: 't1',
      expiresAt: NOW + HOUR,
      answers: { q: 1 },
    });
    expect(localStorage.getItem(KEY)).toBe(
      `{"assessmentId":"a1","attemptId":"t1","expiresAt":${NOW + HOUR},"answers":{"q":1},"savedAt":${NOW}}`,
    );
    clearPendingAssessment('u1');
    expect(localStorage.getItem(KEY)).toBeNull();
  });

  it('does nothing for an empty uid and ignores a refused write', () => {
    localStorage.setItem(pendingAssessmentKey(''), 'kept');
    writePendingAssessment('', { assessmentId: 'a', attemptId: 't', expiresAt: NOW, answers: {} });
    clearPendingAssessment('');
    expect(localStorage.getItem(pendingAssessmentKey(''))).toBe('kept');

    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new Error('QuotaExceededError');
    });
    expect(() =>
      writePendingAssessment('u1', { assessmentId: 'a', attemptId: 't', expiresAt: NOW, answers: {} }),
    ).not.toThrow();
    expect(localStorage.getItem(KEY)).toBeNull();
  });
});
