import type { IconName } from '../icons/Icon';

/** The main menu, in order: each title is also the key (`ViewId`) of the view it opens. */
export const MENU = [
  { title: 'Beranda', icon: 'home' },
  { title: 'Lowongan WFH/WFO', icon: 'briefcase' },
  { title: 'Learning Center', icon: 'graduation' },
  { title: 'Assessment', icon: 'clipboard' },
  { title: 'Pusat Karier', icon: 'layers' },
  { title: 'Progres Kemampuan', icon: 'chart' },
  { title: 'Perpustakaan', icon: 'book' },
  { title: 'Tersimpan', icon: 'bookmark' },
  { title: 'Pusat Bantuan', icon: 'help' },
  { title: 'Segera Hadir', icon: 'sparkles' },
  { title: 'Akun Saya', icon: 'user' },
  { title: 'Pengaturan', icon: 'settings' },
] as const satisfies ReadonlyArray<{ title: string; icon: IconName }>;

/** The key of a view: its menu title. */
export type ViewId = (typeof MENU)[number]['title'];
