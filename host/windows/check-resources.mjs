// Checks a compiled resource file (.res, as written by `windres -O res`) against what the Windows
// executable must carry: the version resource, the manifest with only the Common-Controls 6 dependency,
// and icon group 32512 with six 32-bit PNG images. Usage: node check-resources.mjs <file.res>
// Prints one line per fault and exits 1 when any is found.
import { readFileSync } from 'node:fs';

const RT_ICON = 3;
const RT_GROUP_ICON = 14;
const RT_VERSION = 16;
const RT_MANIFEST = 24;
const ICON_GROUP_ID = 32512;
const ICON_SIZES = [16, 24, 32, 48, 64, 256];
const VERSION_STRINGS = {
  CompanyName: 'nusakerja',
  FileDescription: 'Nusakerja',
  FileVersion: '1.0.0-rc.1',
  ProductName: 'Nusakerja',
  ProductVersion: '1.0.0-rc.1',
};

const align4 = (offset) => (offset + 3) & ~3;

/** Reads a resource type or name: either 0xFFFF and a number, or a NUL-terminated UTF-16 text. */
function readId(bytes, offset) {
  if (bytes.readUInt16LE(offset) === 0xffff) {
    return { id: bytes.readUInt16LE(offset + 2), end: offset + 4 };
  }
  let end = offset;
  while (bytes.readUInt16LE(end) !== 0) end += 2;
  return { id: bytes.toString('utf16le', offset, end), end: end + 2 };
}

/** Splits a .res file into its resources: type, name, language and data. */
export function readResources(bytes) {
  const resources = [];
  let offset = 0;
  while (offset + 8 <= bytes.length) {
    const dataSize = bytes.readUInt32LE(offset);
    const headerSize = bytes.readUInt32LE(offset + 4);
    const type = readId(bytes, offset + 8);
    const name = readId(bytes, type.end);
    const fixed = align4(name.end);
    const language = bytes.readUInt16LE(fixed + 6);
    const dataStart = offset + headerSize;
    const data = bytes.subarray(dataStart, dataStart + dataSize);
    if (dataSize > 0 || type.id !== 0) {
      resources.push({ type: type.id, name: name.id, language, data });
    }
    offset = align4(dataStart + dataSize);
  }
  return resources;
}

/** Parses one node of a version resource (VS_VERSIONINFO, StringFileInfo, String, ...). */
function readVersionNode(bytes, offset) {
  const length = bytes.readUInt16LE(offset);
  const valueLength = bytes.readUInt16LE(offset + 2);
  const isText = bytes.readUInt16LE(offset + 4) === 1;
  let keyEnd = offset + 6;
  while (bytes.readUInt16LE(keyEnd) !== 0) keyEnd += 2;
  const key = bytes.toString('utf16le', offset + 6, keyEnd);
  const valueStart = align4(keyEnd + 2);
  const valueBytes = isText ? valueLength * 2 : valueLength;
  const value = bytes.subarray(valueStart, valueStart + valueBytes);
  const children = [];
  let child = align4(valueStart + valueBytes);
  while (child < offset + length) {
    const node = readVersionNode(bytes, child);
    children.push(node);
    child = align4(child + node.length);
  }
  return { length, key, value, isText, children };
}

const text = (value) => value.toString('utf16le').replace(/\0.*$/s, '');

function checkVersion(resource, faults) {
  const root = readVersionNode(resource.data, 0);
  if (root.key !== 'VS_VERSION_INFO') faults.push(`version resource key is ${root.key}`);
  const fixed = root.value;
  if (fixed.length < 52 || fixed.readUInt32LE(0) !== 0xfeef04bd) {
    faults.push('version resource lacks VS_FIXEDFILEINFO');
    return;
  }
  const version = (at) => {
    const high = fixed.readUInt32LE(at);
    const low = fixed.readUInt32LE(at + 4);
    return [high >>> 16, high & 0xffff, low >>> 16, low & 0xffff].join('.');
  };
  if (version(8) !== '1.0.0.0') faults.push(`numeric file version is ${version(8)}`);
  if (version(16) !== '1.0.0.0') faults.push(`numeric product version is ${version(16)}`);

  const stringInfo = root.children.find((node) => node.key === 'StringFileInfo');
  const tables = stringInfo?.children ?? [];
  if (tables.length !== 1 || tables[0].key.toUpperCase() !== '000004B0') {
    faults.push(`string tables: ${tables.map((t) => t.key).join(', ') || 'none'} (want 000004B0)`);
  }
  const strings = Object.fromEntries((tables[0]?.children ?? []).map((node) => [node.key, text(node.value)]));
  if (JSON.stringify(strings) !== JSON.stringify(VERSION_STRINGS)) {
    faults.push(`version strings are ${JSON.stringify(strings)}`);
  }

  const varInfo = root.children.find((node) => node.key === 'VarFileInfo');
  const translations = varInfo?.children.filter((node) => node.key === 'Translation') ?? [];
  const pairs = translations.flatMap((node) => {
    const out = [];
    for (let at = 0; at + 4 <= node.value.length; at += 4) {
      out.push([node.value.readUInt16LE(at), node.value.readUInt16LE(at + 2)]);
    }
    return out;
  });
  if (JSON.stringify(pairs) !== JSON.stringify([[0, 1200]])) {
    faults.push(`translation entries are ${JSON.stringify(pairs)} (want [[0,1200]])`);
  }
}

function checkManifest(resource, faults) {
  const xml = resource.data.toString('utf8');
  const elements = [...xml.matchAll(/<([A-Za-z][\w:.-]*)/g)].map((match) => match[1]);
  const expected = ['assembly', 'dependency', 'dependentAssembly', 'assemblyIdentity'];
  if (JSON.stringify(elements) !== JSON.stringify(expected)) {
    faults.push(`manifest elements are ${elements.join(', ')} (want ${expected.join(', ')})`);
  }
  const identity = xml.match(/<assemblyIdentity\b([^>]*)\/?>/)?.[1] ?? '';
  const attributes = Object.fromEntries(
    [...identity.matchAll(/([\w]+)\s*=\s*"([^"]*)"/g)].map((match) => [match[1], match[2]]),
  );
  const want = {
    type: 'win32',
    name: 'Microsoft.Windows.Common-Controls',
    version: '6.0.0.0',
    processorArchitecture: '*',
    language: '*',
  };
  for (const [name, value] of Object.entries(want)) {
    if (attributes[name] !== value) faults.push(`manifest ${name} is ${attributes[name]}`);
  }
}

function checkIcons(resources, faults) {
  const group = resources.find((r) => r.type === RT_GROUP_ICON && r.name === ICON_GROUP_ID);
  if (!group) {
    faults.push(`no icon group ${ICON_GROUP_ID}`);
    return;
  }
  const count = group.data.readUInt16LE(4);
  const sizes = [];
  for (let index = 0; index < count; index += 1) {
    const entry = 6 + 14 * index;
    const size = group.data[entry] || 256;
    const bitCount = group.data.readUInt16LE(entry + 6);
    const iconId = group.data.readUInt16LE(entry + 12);
    sizes.push(size);
    const icon = resources.find((r) => r.type === RT_ICON && r.name === iconId);
    if (!icon) {
      faults.push(`icon ${iconId} of the group is missing`);
      continue;
    }
    const png = icon.data;
    const isPng = png.length > 33 && png.readUInt32BE(0) === 0x89504e47;
    if (!isPng) {
      faults.push(`icon ${size} px is not a PNG image`);
      continue;
    }
    const width = png.readUInt32BE(16);
    const height = png.readUInt32BE(20);
    if (width !== size || height !== size) faults.push(`icon entry ${size} holds ${width}x${height}`);
    if (bitCount !== 32 || png[24] !== 8 || png[25] !== 6) {
      faults.push(`icon ${size} px is not 32-bit RGBA (entry ${bitCount} bit, PNG type ${png[25]})`);
    }
  }
  if (JSON.stringify(sizes) !== JSON.stringify(ICON_SIZES)) {
    faults.push(`icon sizes are ${sizes.join(', ')} (want ${ICON_SIZES.join(', ')})`);
  }
}

const file = process.argv[2];
if (!file) {
  console.error('usage: node check-resources.mjs <file.res>');
  process.exit(2);
}
const resources = readResources(readFileSync(file));
const faults = [];
const one = (type, name) => resources.filter((r) => r.type === type && r.name === name);

const versions = resources.filter((r) => r.type === RT_VERSION);
if (versions.length !== 1) faults.push(`${versions.length} version resources (want 1)`);
else checkVersion(versions[0], faults);

const manifests = resources.filter((r) => r.type === RT_MANIFEST);
if (manifests.length !== 1 || one(RT_MANIFEST, 1).length !== 1) {
  faults.push('want exactly one manifest, with id 1');
} else {
  checkManifest(manifests[0], faults);
}

checkIcons(resources, faults);

for (const fault of faults) console.error(`windows resources: ${fault}`);
process.exit(faults.length === 0 ? 0 : 1);
