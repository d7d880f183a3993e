// Writes a Windows icon file whose images are stored as PNG (as Windows has accepted since Vista).
// Usage: node make-ico.mjs <out.ico> <square PNG>...
import { readFileSync, writeFileSync } from 'node:fs';

const PNG_SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

/** Reads width, height, bit depth and colour type from a PNG's IHDR chunk. */
export function pngHeader(bytes) {
  if (bytes.length < 33 || !bytes.subarray(0, 8).equals(PNG_SIGNATURE)) {
    throw new Error('not a PNG file');
  }
  if (bytes.toString('latin1', 12, 16) !== 'IHDR') {
    throw new Error('PNG without IHDR chunk');
  }
  return {
    width: bytes.readUInt32BE(16),
    height: bytes.readUInt32BE(20),
    bitDepth: bytes[24],
    colourType: bytes[25],
  };
}

function iconFile(images) {
  const headerSize = 6 + 16 * images.length;
  const header = Buffer.alloc(headerSize);
  header.writeUInt16LE(0, 0); // reserved
  header.writeUInt16LE(1, 2); // type: icon
  header.writeUInt16LE(images.length, 4);
  let offset = headerSize;
  images.forEach(({ bytes, width, height }, index) => {
    const entry = 6 + 16 * index;
    header[entry] = width >= 256 ? 0 : width; // 0 means 256
    header[entry + 1] = height >= 256 ? 0 : height;
    header[entry + 2] = 0; // no palette
    header[entry + 3] = 0; // reserved
    header.writeUInt16LE(1, entry + 4); // colour planes
    header.writeUInt16LE(32, entry + 6); // bits per pixel
    header.writeUInt32LE(bytes.length, entry + 8);
    header.writeUInt32LE(offset, entry + 12);
    offset += bytes.length;
  });
  return Buffer.concat([header, ...images.map((image) => image.bytes)]);
}

const [output, ...inputs] = process.argv.slice(2);
if (!output || inputs.length === 0) {
  console.error('usage: node make-ico.mjs <out.ico> <square PNG>...');
  process.exit(2);
}
const images = inputs.map((path) => {
  const bytes = readFileSync(path);
  const { width, height, bitDepth, colourType } = pngHeader(bytes);
  if (width !== height || width > 256 || bitDepth !== 8 || colourType !== 6) {
    throw new Error(`${path}: icon images must be square 8-bit RGBA PNGs of at most 256 px`);
  }
  return { bytes, width, height };
});
writeFileSync(output, iconFile(images));
