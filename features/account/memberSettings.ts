// The member's display preferences: one record per user in the local store of this computer,
// never sent to the cloud.

import { isPlainObject, parseJson, readLocalText, writeLocalText } from '../../app/storage/localStore';

export type Appearance = 'light' | 'dark' | 'system';
export type FontSize = 'small' | 'normal' | 'large';

export interface MemberSettings {
  appearance: Appearance;
  fontSize: FontSize;
  /** Unread announcements add to the bell's number. */
  announcementBadge: boolean;
  /** An unread chat reply adds to the bell's number. */
  chatBadge: boolean;
  /** A "data:image/…" URL of the profile picture, or the empty text. */
  avatarData: string;
}

export const DEFAULT_MEMBER_SETTINGS: Readonly<MemberSettings> = Object.freeze({
  appearance: 'light',
  fontSize: 'normal',
  announcementBadge: true,
  chatBadge: true,
  avatarData: '',
});

/** Longest accepted picture data URL, exclusive. */
const AVATAR_LIMIT = 250_000;

export const memberSettingsKey = (uid: string): string => `nusakerja_settings_v1_${uid}`;

export function isAvatarData(value: unknown): value is string {
  return typeof value === 'string' && value.startsWith('data:image/') && value.length < AVATAR_LIMIT;
}

/** The stored preferences of `uid`, each member validated on its own; defaults where unreadable. */
export function loadMemberSettings(uid: string): MemberSettings {
  const stored = parseJson(readLocalText(memberSettingsKey(uid)) ?? '{}');
  if (!isPlainObject(stored)) return { ...DEFAULT_MEMBER_SETTINGS };
  const { appearance, fontSize, announcementBadge, chatBadge, avatarData } = stored;
  return {
    appearance: appearance === 'dark' || appearance === 'system' ? appearance : 'light',
    fontSize: fontSize === 'small' || fontSize === 'large' ? fontSize : 'normal',
    announcementBadge: typeof announcementBadge === 'boolean' ? announcementBadge : true,
    chatBadge: typeof chatBadge === 'boolean' ? chatBadge : true,
    avatarData: isAvatarData(avatarData) ? avatarData : '',
  };
}

/** Stores the preferences of `uid`; a refused write is ignored (the record in memory stays in force). */
export function saveMemberSettings(uid: string, settings: MemberSettings): void {
  writeLocalText(memberSettingsKey(uid), JSON.stringify(settings));
}

/** Whether the dark colours are in effect, given whether the system currently prefers them. */
export function effectiveDark(settings: MemberSettings, systemPrefersDark: boolean): boolean {
  return settings.appearance === 'dark' || (settings.appearance === 'system' && systemPrefersDark);
}
