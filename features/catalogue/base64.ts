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

/** The sextets of a Base64 text without white space and padding; throws `Base64Error` when it is not Base64. */
function sextetsOf(text: string): Uint8Array {
  const sextets = new Uint8Array(text.length);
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
    sextets[count++] = value;
  }
  // Padding is allowed only to complete a group of four, and a lone sextet carries no byte.
  if (padding > 0 && ((count + padding) % 4 !== 0 || padding > 2)) throw new Base64Error();
  if (count % 4 === 1) throw new Base64Error();
  return sextets.subarray(0, count);
}

/** A checked Base64 text, ready to be written into a buffer. */
export interface DecodedBase64 {
  /** Number of bytes it decodes to. */
  readonly byteLength: number;
  /** Writes the bytes into `target` starting at `offset`. */
  writeInto(target: Uint8Array, offset: number): void;
}

/** Checks a Base64 text and measures it; the bytes are written later with `writeInto`. */
export function decodeBase64(text: string): DecodedBase64 {
  const sextets = sextetsOf(text);
  const count = sextets.length;
  return {
    byteLength: Math.floor((count * 3) / 4),
    writeInto(target, offset) {
      let out = offset;
      let i = 0;
      for (; i + 4 <= count; i += 4) {
        const group = (sextets[i] << 18) | (sextets[i + 1] << 12) | (sextets[i + 2] << 6) | sextets[i + 3];
        target[out++] = group >> 16;
        target[out++] = (group >> 8) & 0xff;
        target[out++] = group & 0xff;
      }
      const rest = count - i;
      if (rest >= 2) {
        const group = (sextets[i] << 18) | (sextets[i + 1] << 12) | (rest === 3 ? sextets[i + 2] << 6 : 0);
        target[out++] = group >> 16;
        if (rest === 3) target[out] = (group >> 8) & 0xff;
      }
    },
  };
}
