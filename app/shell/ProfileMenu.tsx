import { Icon } from '../icons/Icon';
import type { ViewId } from './menu';

interface ProfileMenuProps {
  displayName: string;
  email: string;
  navigateTo: (view: ViewId) => void;
  onSignOut: () => void;
}

/** The account menu under the account chip. */
export function ProfileMenu({ displayName, email, navigateTo, onSignOut }: ProfileMenuProps) {
  return (
    <div className="profile-pop">
      <div className="profile-menu-email">
        {displayName || 'Pengguna Nusakerja'}
        <small>{email}</small>
      </div>
      <button type="button" onClick={() => navigateTo('Akun Saya')}>
        <Icon name="user" size={17} />
        Profil
      </button>
      <button type="button" onClick={() => navigateTo('Pengaturan')}>
        <Icon name="settings" size={17} />
        Pengaturan
      </button>
      <button type="button" onClick={onSignOut}>
        <Icon name="log-out" size={17} />
        Keluar
      </button>
    </div>
  );
}
