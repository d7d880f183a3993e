import { describe, expect, it } from 'vitest';
import { coverImageData } from './cover';

const jpeg = (length: number) => 'data:image/jpeg;base64,'.padEnd(length, 'A');

describe('coverImageData', () => {
  it.each<[string, unknown, boolean]>([
    ['a JPEG data URL of 199999 characters', jpeg(199999), true],
    ['a JPEG data URL of 200000 characters', jpeg(200000), false],
    ['a short JPEG data URL', jpeg(40), true],
    ['a PNG data URL', 'data:image/png;base64,iVBORw0KGgo=', false],
    ['an https address', 'https://contoh.co.id/sampul.jpg', false],
    ['an upper-case prefix', 'DATA:IMAGE/JPEG;BASE64,AAAA', false],
    ['a missing field', undefined, false],
    ['a number', 5, false],
  ])('%s → cover %s', (_, value, isCover) => {
    expect(coverImageData(value)).toBe(isCover ? value : null);
  });
});
