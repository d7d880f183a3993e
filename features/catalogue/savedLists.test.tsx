import { act, renderHook } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import {
  parseSavedList,
  savedJobsKey,
  savedMaterialsKey,
  savedRecords,
  toggleSavedId,
  useSavedList,
} from './savedLists';

describe('parseSavedList', () => {
  it.each<[string, string | null, string[]]>([
    ['no stored value', null, []],
    ['a clean list', '["b","a"]', ['b', 'a']],
    ['a list with other elements', '["a",1,null,{"id":"x"},["y"],"b",true]', ['a', 'b']],
    ['a list holding one id twice', '["a","a"]', ['a', 'a']],
    ['an object', '{"0":"a"}', []],
    ['a string', '"a"', []],
    ['text that is no JSON', '[a, b', []],
    ['the empty text', '', []],
  ])('reads %s', (_, text, expected) => {
    expect(parseSavedList(text)).toEqual(expected);
  });
});

describe('toggleSavedId', () => {
  it.each<[string[], string, string[]]>([
    [['a', 'b'], 'c', ['a', 'b', 'c']],
    [['a', 'b', 'a'], 'a', ['b']],
    [[], 'a', ['a']],
  ])('%j toggling %s gives %j', (list, id, expected) => {
    expect(toggleSavedId(list, id)).toEqual(expected);
  });
});

describe('savedRecords', () => {
  it('keeps the delivered order, shows a doubly saved record once and skips unknown ids', () => {
    const records = [{ id: 'a' }, { id: 'b' }, { id: 'c' }];
    expect(savedRecords(records, ['c', 'gone', 'a', 'c']).map((r) => r.id)).toEqual(['a', 'c']);
  });
});

describe('useSavedList', () => {
  afterEach(() => localStorage.clear());

  it('writes the cleaned list back on open and after every change, per member', () => {
    localStorage.setItem(savedJobsKey('u1'), '["v1",7,"v2","v1"]');
    localStorage.setItem(savedJobsKey('u2'), '{"bad":true}');
    const { result, rerender } = renderHook(({ uid }) => useSavedList(savedJobsKey(uid)), {
      initialProps: { uid: 'u1' },
    });
    expect(result.current.list).toEqual(['v1', 'v2', 'v1']);
    expect(localStorage.getItem(savedJobsKey('u1'))).toBe('["v1","v2","v1"]');

    act(() => result.current.toggle('v1'));
    expect(result.current.list).toEqual(['v2']);
    expect(localStorage.getItem(savedJobsKey('u1'))).toBe('["v2"]');

    rerender({ uid: 'u2' });
    expect(result.current.list).toEqual([]);
    expect(localStorage.getItem(savedJobsKey('u2'))).toBe('[]');
    expect(localStorage.getItem(savedJobsKey('u1'))).toBe('["v2"]');

    act(() => result.current.toggle('v9'));
    act(() => result.current.clear());
    expect(localStorage.getItem(savedJobsKey('u2'))).toBe('[]');
  });

  it('uses separate keys for vacancies and materials', () => {
    expect(savedJobsKey('abc')).toBe('saved_jobs_abc');
    expect(savedMaterialsKey('abc')).toBe('saved_materials_abc');
  });
});
