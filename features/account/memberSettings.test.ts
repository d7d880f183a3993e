import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  DEFAULT_MEMBER_SETTINGS,
  effectiveDark,
  loadMemberSettings,
  saveMemberSettings,
  type MemberSettings,
} from './memberSettings';

const KEY = 'nusakerja_settings_v1_u1';
const stored = (value: unknown) => localStorage.setItem(KEY, JSON.stringify(value));

beforeEach(() => localStorage.clear());
afterEach(() => vi.restoreAllMocks());

describe('loadMemberSettings', () => {
  it('gives the defaults when nothing is stored', () => {
    expect(loadMemberSettings('u1')).toEqual({
      appearance: 'light',
      fontSize: 'normal',
      announcementBadge: true,
      chatBadge: true,
      avatarData: '',
    });
  });

  it.each([['[]'], ['null'], ['12'], ['"dark"'], ['true'], ['not json'], ['{"appearance":']])(
    'reads the stored text %s as the defaults',
    (text) => {
      localStorage.setItem(KEY, text);
      expect(loadMemberSettings('u1')).toEqual(DEFAULT_MEMBER_SETTINGS);
    },
  );

  it('keeps valid members and replaces each invalid one by its default', () => {
    stored({
      appearance: 'blue',
      fontSize: 14,
      announcementBadge: false,
      chatBadge: 'no',
      avatarData: 'https://example.com/a.png',
      extra: 'dropped',
    });
    expect(loadMemberSettings('u1')).toEqual({
      appearance: 'light',
      fontSize: 'normal',
      announcementBadge: false,
      chatBadge: true,
      avatarData: '',
    });
  });

  it.each<[string, Partial<Record<keyof MemberSettings, unknown>>, Partial<MemberSettings>]>([
    ['dark appearance', { appearance: 'dark' }, { appearance: 'dark' }],
    ['system appearance', { appearance: 'system' }, { appearance: 'system' }],
    ['upper-case appearance', { appearance: 'DARK' }, { appearance: 'light' }],
    ['small text', { fontSize: 'small' }, { fontSize: 'small' }],
    ['large text', { fontSize: 'large' }, { fontSize: 'large' }],
    ['unknown text size', { fontSize: 'huge' }, { fontSize: 'normal' }],
    [
      'badges off',
      { announcementBadge: false, chatBadge: false },
      { announcementBadge: false, chatBadge: false },
    ],
    ['badge as number', { chatBadge: 0 }, { chatBadge: true }],
    [
      'picture data URL',
      { avatarData: 'data:image/png;base64,AAAA' },
      { avatarData: 'data:image/png;base64,AAAA' },
    ],
    ['non-image data URL', { avatarData: 'data:text/plain;base64,AAAA' }, { avatarData: '' }],
    [
      'picture of 249999 characters',
      { avatarData: 'data:image/png;base64,' + 'A'.repeat(249_999 - 22) },
      { avatarData: 'data:image/png;base64,' + 'A'.repeat(249_999 - 22) },
    ],
    [
      'picture of 250000 characters',
      { avatarData: 'data:image/png;base64,' + 'A'.repeat(250_000 - 22) },
      { avatarData: '' },
    ],
  ])('%s', (_label, value, expected) => {
    stored(value);
    expect(loadMemberSettings('u1')).toEqual({ ...DEFAULT_MEMBER_SETTINGS, ...expected });
  });

  it('belongs to one user', () => {
    stored({ appearance: 'dark' });
    expect(loadMemberSettings('u2').appearance).toBe('light');
  });
});

describe('saveMemberSettings', () => {
  it('writes a record that loads back unchanged', () => {
    const settings: MemberSettings = { ...DEFAULT_MEMBER_SETTINGS, appearance: 'system', fontSize: 'large' };
    saveMemberSettings('u1', settings);
    expect(JSON.parse(localStorage.getItem(KEY) ?? '')).toEqual(settings);
    expect(loadMemberSettings('u1')).toEqual(settings);
  });

  it('ignores a refused write', () => {
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new Error('QuotaExceededError');
    });
    expect(() => saveMemberSettings('u1', { ...DEFAULT_MEMBER_SETTINGS })).not.toThrow();
  });
});

describe('effectiveDark', () => {
  it.each<[MemberSettings['appearance'], boolean, boolean]>([
    ['light', false, false],
    ['light', true, false],
    ['dark', false, true],
    ['dark', true, true],
    ['system', true, true],
    ['system', false, false],
  ])('appearance %s with system dark %s → %s', (appearance, systemDark, expected) => {
    expect(effectiveDark({ ...DEFAULT_MEMBER_SETTINGS, appearance }, systemDark)).toBe(expected);
  });
});
