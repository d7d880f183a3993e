// The remembered unfinished exam: one small record per user in the local store, so that an exam
// outlives a closed window, a sign-out or a restart.

import {
  isPlainObject,
  parseJson,
  readLocalText,
  removeLocalKey,
  writeLocalText,
} from '../../app/storage/localStore';
import type { AnswerMap } from './answerMap';

export interface PendingAssessment {
  assessmentId: string;
  attemptId: string;
  /** The attempt's deadline, ms since the Unix epoch, as the service gave it. */
  expiresAt: number;
  answers: AnswerMap;
  /** When the record was written, ms since the Unix epoch (device clock). */
  savedAt: number;
}

const KEY_PREFIX = 'nusakerja_assessment_pending_v1_';
/** A deadline further ahead than this cannot come from a real attempt. */
const MAX_AHEAD_MS = 3_660_000;
/** A deadline longer ago than this is too old to submit. */
const MAX_PAST_MS = 172_800_000;

export const pendingAssessmentKey = (uid: string): string => KEY_PREFIX + uid;

function isValidRecord(value: unknown, now: number): value is PendingAssessment {
  if (!isPlainObject(value)) return false;
  const { assessmentId, attemptId, expiresAt, savedAt, answers } = value;
  if (typeof assessmentId !== 'string' || typeof attemptId !== 'string') return false;
  if (typeof expiresAt !== 'number' || !Number.isFinite(expiresAt)) return false;
  if (typeof savedAt !== 'number' || !Number.isFinite(savedAt)) return false;
  if (expiresAt - now > MAX_AHEAD_MS) return false;
  if (now - expiresAt > MAX_PAST_MS) return false;
  return isPlainObject(answers);
}

/**
 * The remembered exam of `uid`, or null. A text that is not JSON stays in place; a parsed value that
 * fails validation or lies outside the time window is deleted.
 */
export function readPendingAssessment(uid: string): PendingAssessment | null {
  if (!uid) return null;
  const text = readLocalText(pendingAssessmentKey(uid));
  if (text === null) return null;
  const value = parseJson(text);
  if (value === undefined) return null;
  if (!isValidRecord(value, Date.now())) {
    removeLocalKey(pendingAssessmentKey(uid));
    return null;
  }
  return {
    assessmentId: value.assessmentId,
    attemptId: value.attemptId,
    expiresAt: value.expiresAt,
    answers: value.answers,
    savedAt: value.savedAt,
  };
}

/** Remembers the exam of `uid`, stamped with the current time; a refused write is ignored. */
export function writePendingAssessment(
  uid: string,
  record: Pick<PendingAssessment, 'assessmentId' | 'attemptId' | 'expiresAt' | 'answers'>,
): void {
  if (!uid) return;
  const value: PendingAssessment = {
    assessmentId: record.assessmentId,
    attemptId: record.attemptId,
    expiresAt: record.expiresAt,
    answers: record.answers,
    savedAt: Date.now(),
  };
  writeLocalText(pendingAssessmentKey(uid), JSON.stringify(value));
}

/** Forgets the remembered exam of `uid`. */
export function clearPendingAssessment(uid: string): void {
  if (!uid) return;
  removeLocalKey(pendingAssessmentKey(uid));
}
