// Turns the interface's writes into Firestore REST commit writes, with the Firestore SDK's meaning:
// set replaces the document; merge changes only the fields it names (every leaf of nested maps); update
// takes dot-separated field paths as keys, changes only those and needs the document to exist. Server
// timestamps and array unions become field transforms, applied after the fields.

import {
  ArrayUnionValue,
  ServerTimestampValue,
  type FieldValue,
  type WriteFields,
  type WriteValue,
} from '../types';
import { documentName } from './paths';
import { defineField, isPlainObject } from '../objects';
import { encodeValue, type RestFields, type RestValue } from './values';

export type RestTransform =
  | { fieldPath: string; setToServerValue: 'REQUEST_TIME' }
  | { fieldPath: string; appendMissingElements: { values: RestValue[] } };

export interface RestWrite {
  update: { name: string; fields: RestFields };
  updateMask?: { fieldPaths: string[] };
  updateTransforms?: RestTransform[];
  currentDocument?: { exists: boolean };
}

export type WriteKind = 'set' | 'merge' | 'update' | 'create';

const SIMPLE_SEGMENT = /^[A-Za-z_][A-Za-z_0-9]*$/;

/** A field path in Firestore's canonical text: simple names joined by dots, others in backticks. */
export function canonicalFieldPath(segments: readonly string[]): string {
  return segments
    .map((segment) =>
      SIMPLE_SEGMENT.test(segment) ? segment : `\`${segment.replace(/\\/g, '\\\\').replace(/`/g, '\\`')}\``,
    )
    .join('.');
}

function containsSentinel(value: WriteValue): boolean {
  if (value instanceof ServerTimestampValue || value instanceof ArrayUnionValue) return true;
  if (Array.isArray(value)) return value.some(containsSentinel);
  return isPlainObject(value) && Object.values(value).some((child) => containsSentinel(child as WriteValue));
}

class WriteParts {
  readonly fields: RestFields = {};
  readonly mask: string[] = [];
  readonly transforms: RestTransform[] = [];

  /** Encodes the value at `path`; undefined for a sentinel, which becomes a transform instead.
   *  With `maskLeaves` every plain value (and every empty map) joins the update mask. */
  encode(value: WriteValue, path: string[], maskLeaves: boolean): RestValue | undefined {
    const where = path.join('.');
    if (path.some((segment) => segment === ''))
      throw new Error(`Nama field kosong tidak didukung: "${where}"`);
    const fieldPath = canonicalFieldPath(path);
    if (value instanceof ServerTimestampValue) {
      this.transforms.push({ fieldPath, setToServerValue: 'REQUEST_TIME' });
      return undefined;
    }
    if (value instanceof ArrayUnionValue) {
      const values = value.elements.map((element) => encodeValue(element, where, true));
      this.transforms.push({ fieldPath, appendMissingElements: { values } });
      return undefined;
    }
    if (isPlainObject(value)) {
      const entries = Object.entries(value as Record<string, WriteValue>);
      if (maskLeaves && entries.length === 0) this.mask.push(fieldPath);
      const fields: RestFields = {};
      for (const [key, child] of entries) {
        const encoded = this.encode(child, [...path, key], maskLeaves);
        if (encoded !== undefined) defineField(fields, key, encoded);
      }
      return { mapValue: { fields } };
    }
    if (Array.isArray(value) && value.some(containsSentinel)) {
      throw new Error(`serverTimestamp dan arrayUnion tidak didukung di dalam array (${where})`);
    }
    if (maskLeaves) this.mask.push(fieldPath);
    return encodeValue(value as FieldValue, where);
  }

  /** Places `value` at a nested path of the document's fields, creating the maps on the way. */
  place(path: string[], value: RestValue): void {
    let fields = this.fields;
    for (const segment of path.slice(0, -1)) {
      const existing = Object.prototype.hasOwnProperty.call(fields, segment) ? fields[segment] : undefined;
      if (existing && 'mapValue' in existing) {
        existing.mapValue.fields ??= {};
        fields = existing.mapValue.fields;
      } else {
        const inner: RestFields = {};
        defineField<RestValue>(fields, segment, { mapValue: { fields: inner } });
        fields = inner;
      }
    }
    defineField(fields, path[path.length - 1], value);
  }
}

/** The commit write for one of the interface's writes to the document at `path`. */
export function buildWrite(kind: WriteKind, path: string, data: WriteFields): RestWrite {
  if (!isPlainObject(data)) throw new Error('Data dokumen harus berupa objek');
  const parts = new WriteParts();
  for (const [key, value] of Object.entries(data)) {
    // update keys are field paths ("a.b"); the other writes take them as plain names
    const fieldPath = kind === 'update' ? key.split('.') : [key];
    const encoded = parts.encode(value, fieldPath, kind === 'merge');
    if (encoded === undefined) continue;
    parts.place(fieldPath, encoded);
    if (kind === 'update') parts.mask.push(canonicalFieldPath(fieldPath));
  }
  const write: RestWrite = { update: { name: documentName(path), fields: parts.fields } };
  // An empty mask is sent too: without one the write would replace the whole document.
  if (kind === 'merge' || kind === 'update') write.updateMask = { fieldPaths: parts.mask };
  if (parts.transforms.length > 0) write.updateTransforms = parts.transforms;
  if (kind === 'update') write.currentDocument = { exists: true };
  if (kind === 'create') write.currentDocument = { exists: false };
  return write;
}
