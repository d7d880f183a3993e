// Question-bank entries. Questions are written with the correct option first; the option is
// then moved to a position taken from the question id, so answers spread over A–D and the
// file stays the same from run to run.

import { jpegDataUrl, svgToJpeg } from '../lib/jpeg.mjs';

function positionFor(id) {
  let hash = 2166136261;
  for (const ch of id) {
    hash ^= ch.codePointAt(0);
    hash = Math.imul(hash, 16777619) >>> 0;
  }
  return hash % 4;
}

/**
 * One four-option question. `options[0]` is the correct one; `picture`, when given, is an SVG
 * drawing stored as a JPEG data URL.
 */
export function question(id, pertanyaan, options, picture) {
  if (options.length !== 4 || new Set(options).size !== 4) {
    throw new Error(`question ${id} needs four different options`);
  }
  const [correct, ...wrong] = options;
  const jawaban = positionFor(id);
  const opsi = [...wrong];
  opsi.splice(jawaban, 0, correct);
  const entry = { id, pertanyaan, opsi, jawaban };
  if (picture) entry.gambar = jpegDataUrl(svgToJpeg(picture, 80));
  return entry;
}

/** Checks a bank: at least `minimum` questions, ids unique. */
export function bank(name, questions, minimum = 40) {
  const ids = new Set(questions.map((q) => q.id));
  if (ids.size !== questions.length) throw new Error(`bank ${name} has repeated question ids`);
  if (questions.length < minimum) throw new Error(`bank ${name} has only ${questions.length} questions`);
  return questions;
}
