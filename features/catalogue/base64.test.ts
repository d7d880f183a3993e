import { describe, expect, it } from 'vitest';
import { BASE64_ERROR, decodeBase64 } from './base64';

/** The platform's forgiving decoder, as the reference. */
function platformDecode(text: string): number[] | 'failure' {
  try {
    return [...atob(text)].map((c) => c.charCodeAt(0));
  } catch {
    return 'failure';
  }
}

function ourDecode(text: string): number[] | 'failure' {
  try {
    const decoded = decodeBase64(text);
    const target = new Uint8Array(decoded.byteLength + 2).fill(0xee);
    decoded.writeInto(target, 1);
    // Nothing is written outside the decoded range.
    expect(target[0]).toBe(0xee);
    expect(target[target.length - 1]).toBe(0xee);
    return [...target.subarray(1, -1)];
  } catch (failure) {
    expect((failure as Error).message).toBe(BASE64_ERROR);
    return 'failure';
  }
}

describe('decodeBase64', () => {
  it.each([
    '',
    'JVBERi0=',
    'JVBERi0',
    'JVBERg==',
    'JVBERg',
    'JVBE',
    ' JV BE\nRi0x\tLjc=\r\n',
    'QQ= =',
    'QQ=',
    'QQ===',
    'QUJD====',
    'Q=Q=',
    'QUJDR',
    'Q',
    '====',
    'QUJD\u00a0',
    'QUJ-',
    'QUJ_',
    'QUJDRA==QUJD',
    '++//',
    'QUJD\u0000',
    'QQ==\n',
    'é',
  ])('agrees with the platform decoder on %j', (text) => {
    expect(ourDecode(text)).toEqual(platformDecode(text));
  });

  it('agrees with the platform decoder on random bytes of every length up to 64', () => {
    for (let length = 0; length <= 64; length++) {
      const bytes = Array.from({ length }, (_, i) => (i * 97 + length * 31) & 0xff);
      const text = btoa(String.fromCharCode(...bytes));
      expect(ourDecode(text)).toEqual(bytes);
      expect(ourDecode(text.replace(/=+$/, ''))).toEqual(bytes);
    }
  });
});
