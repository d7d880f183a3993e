import { Icon } from '../icons/Icon';
import { MENU, type ViewId } from './menu';

interface SidebarProps {
  current: ViewId;
  locked: boolean;
  navigateTo: (view: ViewId) => void;
}

/** The sidebar: brand, the main menu with one button per view, and the version line. */
export function Sidebar({ current, locked, navigateTo }: SidebarProps) {
  return (
    <aside className="sidebar">
      <div className="brand">
        <img src="/app-icon.png" alt="Logo Nusakerja" width={54} height={54} />
        <div>
          <h2>Nusakerja</h2>
          <small>INDONESIA</small>
        </div>
      </div>
      <p className="menu-label">MENU UTAMA</p>
      <nav className="navigation" aria-label="Menu utama">
        {MENU.map(({ title, icon }) => (
          <button
            key={title}
            type="button"
            className={title === current ? 'menu-active' : undefined}
            aria-current={title === current ? 'page' : undefined}
            disabled={locked}
            onClick={() => navigateTo(title)}
          >
            <span className="nav-glyph">
              <Icon name={icon} size={21} />
            </span>
            {title}
          </button>
        ))}
      </nav>
      <div className="sidebar-footer">
        <span>Nusakerja</span>
        <small>Versi 1.0</small>
      </div>
    </aside>
  );
}
