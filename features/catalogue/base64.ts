// Standard Base64 decoding as the web platform's forgiving decoder does it (ASCII white space is
// ignored, closing "=" signs may be left out), written straight into a caller's buffer so a large
// file is decoded in place without intermediate strings.

const ALPHABET = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';
const INVALID = 255;
const SKIP = 254;

const DECODE_TABLE = (() => {
  const table = new Uint8Array(128).fill(INVALID);
  for (let i = 0; i < ALPHABET.length; i++) table[ALPHABET.charCodeAt(i)] = i;
  for (const space of [0x09, 0x0a, 0x0c, 0x0d, 0x20]) table[space] = SKIP;
  return table;
})();

export const BASE64_ERROR = 'Data PDF bukan teks Base64 yang sah.';

export class Base64Error extends Error {
  constructor() {
    super(BASE64_ERROR);
    this.name = 'Base64Error';
  }
}

/** Counts the sextets of a Base64 text (white space and padding left out); throws `Base64Error` when it is not Base64. */
function countSextets(text: string): number {
  let count = 0;
  let padding = 0;
  for (let i = 0; i < text.length; i++) {
    const code = text.charCodeAt(i);
    const value = code < 128 ? DECODE_TABLE[code] : INVALID;
    if (value === SKIP) continue;
    if (code === 0x3d /* = */) {
      padding++;
      continue;
    }
    // Nothing but white space may follow the padding.
    if (value === INVALID || padding > 0) throw new Base64Error();
    count++;
  }
  // Padding is allowed only to complete a group of four, and a lone sextet carries no byte.
  if (padding > 0 && ((count + padding) % 4 !== 0 || padding > 2)) throw new Base64Error();
  if (count % 4 === 1) throw new Base64Error();
  return count;
}

/** A checked Base64 text, ready to be written into a buffer. */
export interface DecodedBase64 {
  /** Number of bytes it decodes to. */
  readonly byteLength: number;
  /** Writes the bytes into `target` starting at `offset`. */
  writeInto(target: Uint8Array, offset: number): void;
}

/**
 * Checks a Base64 text and measures it; the bytes are written later with `writeInto`, straight
 * from the text, so decoding allocates nothing besides the caller's buffer.
 */
export function decodeBase64(text: string): DecodedBase64 {
  const count = countSextets(text);
  return {
    byteLength: Math.floor((count * 3) / 4),
    writeInto(target, offset) {
      let out = offset;
      let group = 0;
      let inGroup = 0;
      for (let i = 0; i < text.length; i++) {
        const value = DECODE_TABLE[text.charCodeAt(i)];
        // White space and padding (already checked) carry no bits.
        if (value >= 64) continue;
        group = (group << 6) | value;
        if (++inGroup === 4) {
          target[out++] = group >> 16;
          target[out++] = (group >> 8) & 0xff;
          target[out++] = group & 0xff;
          group = 0;
          inGroup = 0;
        }
      }
      if (inGroup === 2) {
        target[out] = group >> 4;
      } else if (inGroup === 3) {
        target[out++] = group >> 10;
        target[out] = (group >> 2) & 0xff;
      }
    },
  };
}
