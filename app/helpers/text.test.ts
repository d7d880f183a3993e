import { describe, expect, it } from 'vitest';
import { textOf } from './text';

describe('textOf', () => {
  it.each([
    ['a string', 'AI Trainer', 'AI Trainer'],
    ['a string with spaces', '  x ', '  x '],
    ['the number 42', 42, ''],
    ['true', true, ''],
    ['a missing field', undefined, ''],
    ['null', null, ''],
    ['a map', { a: 'b' }, ''],
    ['an array of strings', ['a'], ''],
  ])('reads %s', (_, value, expected) => {
    expect(textOf(value)).toBe(expected);
  });
});
