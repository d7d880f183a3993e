// Field values in Firestore's REST encoding, both ways. Numbers follow the Firestore SDK: a safe
// integer is stored as `integerValue`, every other number (fractions, -0, NaN, ±Infinity, integers
// beyond 2^53) as `doubleValue`, so both deployments store the same types.

import { CloudTimestamp } from '../timestamp';
import type { FieldValue, Fields } from '../types';
import { defineField, isPlainObject } from '../objects';
import { pathOfName } from './paths';

export type RestValue =
  | { nullValue: null }
  | { booleanValue: boolean }
  | { integerValue: string }
  | { doubleValue: number | 'NaN' | 'Infinity' | '-Infinity' }
  | { stringValue: string }
  | { timestampValue: string }
  | { arrayValue: { values?: RestValue[] } }
  | { mapValue: { fields?: Record<string, RestValue> } };

export type RestFields = Record<string, RestValue>;

const MIN_SECONDS = Date.UTC(1, 0, 1) / 1000; // 0001-01-01T00:00:00Z
const MAX_SECONDS = Date.UTC(9999, 11, 31, 23, 59, 59) / 1000;

export function encodeTimestamp(timestamp: CloudTimestamp): string {
  let seconds = Math.floor(timestamp.seconds);
  let nanos = Math.round(timestamp.nanoseconds + (timestamp.seconds - seconds) * 1e9);
  seconds += Math.floor(nanos / 1e9);
  nanos = ((nanos % 1e9) + 1e9) % 1e9;
  if (!Number.isFinite(seconds) || seconds < MIN_SECONDS || seconds > MAX_SECONDS) {
    throw new Error('Waktu di luar rentang tahun 1 sampai 9999');
  }
  const whole = new Date(seconds * 1000).toISOString().slice(0, 19);
  if (nanos === 0) return `${whole}Z`;
  const digits = String(nanos).padStart(9, '0');
  const fraction = digits.endsWith('000000')
    ? digits.slice(0, 3)
    : digits.endsWith('000')
      ? digits.slice(0, 6)
      : digits;
  return `${whole}.${fraction}Z`;
}

const TIMESTAMP_TEXT =
  /^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})(?:\.(\d{1,9}))?(Z|[+-]\d{2}:\d{2})$/i;

/** An RFC 3339 time as the REST API writes it, or null when the text is not one. */
export function decodeTimestamp(text: string): CloudTimestamp | null {
  const match = TIMESTAMP_TEXT.exec(text);
  if (!match) return null;
  const [, year, month, day, hour, minute, second, fraction = '', zone] = match;
  const date = new Date(0);
  date.setUTCFullYear(Number(year), Number(month) - 1, Number(day));
  date.setUTCHours(Number(hour), Number(minute), Number(second), 0);
  if (date.getUTCMonth() !== Number(month) - 1 || date.getUTCDate() !== Number(day)) return null;
  let seconds = date.getTime() / 1000;
  if (zone.toUpperCase() !== 'Z') {
    const sign = zone.startsWith('-') ? -1 : 1;
    seconds -= sign * (Number(zone.slice(1, 3)) * 3600 + Number(zone.slice(4, 6)) * 60);
  }
  if (!Number.isFinite(seconds)) return null;
  return new CloudTimestamp(seconds, Number(fraction.padEnd(9, '0')));
}

function encodeNumber(value: number): RestValue {
  if (Number.isSafeInteger(value) && !Object.is(value, -0)) return { integerValue: String(value) };
  if (Number.isNaN(value)) return { doubleValue: 'NaN' };
  if (value === Infinity) return { doubleValue: 'Infinity' };
  if (value === -Infinity) return { doubleValue: '-Infinity' };
  return { doubleValue: value };
}

/** Encodes a value that holds no write sentinel. `where` names the field in error messages. */
export function encodeValue(value: FieldValue, where = 'nilai', insideArray = false): RestValue {
  if (value === null) return { nullValue: null };
  switch (typeof value) {
    case 'boolean':
      return { booleanValue: value };
    case 'number':
      return encodeNumber(value);
    case 'string':
      return { stringValue: value };
  }
  if (value instanceof CloudTimestamp) return { timestampValue: encodeTimestamp(value) };
  if (Array.isArray(value)) {
    if (insideArray) throw new Error(`Array di dalam array tidak didukung (${where})`);
    return value.length === 0
      ? { arrayValue: {} }
      : { arrayValue: { values: value.map((element) => encodeValue(element, where, true)) } };
  }
  if (isPlainObject(value)) {
    const fields: RestFields = {};
    for (const [key, child] of Object.entries(value)) {
      defineField(fields, key, encodeValue(child, `${where}.${key}`));
    }
    return { mapValue: { fields } };
  }
  throw new Error(`Nilai tidak didukung di ${where}: ${String(value)}`);
}

function decodeNumber(value: unknown): number | null {
  if (typeof value === 'number') return value;
  if (typeof value !== 'string' || value.trim() === '') return null;
  const number = Number(value);
  return Number.isNaN(number) && value !== 'NaN' ? null : number;
}

/** Reads a REST value defensively: anything malformed or unknown reads as null. */
export function decodeValue(value: unknown): FieldValue {
  if (!isPlainObject(value)) return null;
  if ('nullValue' in value) return null;
  if ('booleanValue' in value) return typeof value.booleanValue === 'boolean' ? value.booleanValue : null;
  if ('integerValue' in value) {
    const number = decodeNumber(value.integerValue);
    return number !== null && Number.isFinite(number) ? number : null;
  }
  if ('doubleValue' in value) return decodeNumber(value.doubleValue);
  if ('stringValue' in value) return typeof value.stringValue === 'string' ? value.stringValue : null;
  if ('timestampValue' in value) {
    return typeof value.timestampValue === 'string' ? decodeTimestamp(value.timestampValue) : null;
  }
  if ('arrayValue' in value) {
    const values = isPlainObject(value.arrayValue) ? value.arrayValue.values : undefined;
    return Array.isArray(values) ? values.map(decodeValue) : [];
  }
  if ('mapValue' in value) {
    return decodeFields(isPlainObject(value.mapValue) ? value.mapValue.fields : undefined);
  }
  if ('referenceValue' in value) {
    return typeof value.referenceValue === 'string' ? pathOfName(value.referenceValue) : null;
  }
  if ('geoPointValue' in value && isPlainObject(value.geoPointValue)) {
    const { latitude, longitude } = value.geoPointValue;
    return { latitude: decodeNumber(latitude) ?? 0, longitude: decodeNumber(longitude) ?? 0 };
  }
  if ('bytesValue' in value) return typeof value.bytesValue === 'string' ? value.bytesValue : null;
  return null;
}

export function decodeFields(fields: unknown): Fields {
  const result: Fields = {};
  if (!isPlainObject(fields)) return result;
  for (const [key, value] of Object.entries(fields)) defineField(result, key, decodeValue(value));
  return result;
}
