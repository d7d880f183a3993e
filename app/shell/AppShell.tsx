import { useCallback, useMemo, useState } from 'react';
import { effectiveDark, type MemberSettings } from '../../features/account/memberSettings';
import { readPendingAssessment } from '../../features/assessment/pendingAssessment';
import { savedJobsKey, savedMaterialsKey, useSavedList } from '../../features/catalogue';
import { trackedJobIds, useTrackedApplications } from '../../features/career/applications';
import { useCloud } from '../cloud/context';
import { useSwitchableLiveCollection } from '../helpers/liveCollection';
import { GlobalSearch } from '../home/GlobalSearch';
import { buildSearchResults } from '../home/searchResults';
import { Icon } from '../icons/Icon';
import type { UserSession } from '../session/userSession';
import type { ViewId } from './menu';
import { ProfileMenu } from './ProfileMenu';
import { Sidebar } from './Sidebar';
import { usePrefersDark } from './usePrefersDark';
import { renderView, type CareerTab, type ShellViewInputs } from './viewTable';

interface AppShellProps {
  user: UserSession;
  preferences: MemberSettings;
  onPreferencesChange: (next: MemberSettings) => void;
  examActive: boolean;
  onExamSessionChange: (active: boolean) => void;
}

/**
 * Everything a signed-in member sees around the current view, and the state that several views
 * share from sign-in to sign-out.
 */
export function AppShell({
  user,
  preferences,
  onPreferencesChange,
  examActive,
  onExamSessionChange,
}: AppShellProps) {
  const { auth } = useCloud();
  const [view, setView] = useState<ViewId>(() =>
    readPendingAssessment(user.uid) ? 'Assessment' : 'Beranda',
  );
  const [searchOpen, setSearchOpen] = useState(false);
  const [searchText, setSearchText] = useState('');
  const [profileOpen, setProfileOpen] = useState(false);
  const [announcementsExpanded, setAnnouncementsExpanded] = useState(false);
  const prefersDark = usePrefersDark();
  const savedVacancies = useSavedList(savedJobsKey(user.uid));
  const savedMaterials = useSavedList(savedMaterialsKey(user.uid));
  const applications = useTrackedApplications(user.uid);
  const [careerStartTab, setCareerStartTab] = useState<CareerTab>('jalur');

  // The pop-ups stay open underneath the exam lock and show again when it ends.
  const searchShown = searchOpen && !examActive;
  const profileShown = profileOpen && !examActive;

  const jobs = useSwitchableLiveCollection('lowongan');
  const announcements = useSwitchableLiveCollection('pengumuman');
  const materials = useSwitchableLiveCollection(view === 'Tersimpan' || searchShown ? 'materi' : '');
  const books = useSwitchableLiveCollection(searchShown ? 'perpustakaan' : '');

  const navigateTo = useCallback(
    (next: ViewId) => {
      if (examActive) return;
      setView(next);
      setSearchOpen(false);
      setProfileOpen(false);
    },
    [examActive],
  );

  // Tracking a vacancy opens the career hub on its applications tab; a tracked one changes nothing.
  const trackVacancy = (id: string, judul: string, perusahaan: string) => {
    if (!applications.trackVacancy(id, judul, perusahaan)) return;
    setCareerStartTab('lamaran');
    navigateTo('Pusat Karier');
  };

  const signOut = () => {
    auth.signOut().catch(() => undefined);
  };

  const searchResults = useMemo(
    () => (searchShown ? buildSearchResults(searchText, jobs.records, materials.records, books.records) : []),
    [searchShown, searchText, jobs.records, materials.records, books.records],
  );

  const inputs: ShellViewInputs = {
    user,
    preferences,
    onPreferencesChange,
    onExamSessionChange,
    navigateTo,
    showView: setView,
    jobs,
    announcements,
    materials,
    announcementsExpanded,
    toggleAnnouncements: () => setAnnouncementsExpanded((expanded) => !expanded),
    savedVacancies,
    savedMaterials,
    trackedIds: trackedJobIds(applications.list),
    trackVacancy,
    careerStartTab,
  };

  const layoutClasses = [
    'app-layout',
    effectiveDark(preferences, prefersDark) ? 'member-dark' : '',
    `member-font-${preferences.fontSize}`,
  ]
    .filter(Boolean)
    .join(' ');

  return (
    <div className={layoutClasses}>
      <Sidebar current={view} locked={examActive} navigateTo={navigateTo} />
      <main className="main-content">
        <header className="topbar">
          <div className="topbar-heading">
            <span className="eyebrow">NUSAKERJA</span>
            <h1>{view}</h1>
          </div>
          <div className="topbar-right">
            <div className="global-search-wrap">
              <button
                type="button"
                className="search-trigger"
                aria-label="Cari materi, lowongan dan buku"
                aria-expanded={searchShown}
                disabled={examActive}
                onClick={() => {
                  setSearchOpen((open) => !open);
                  setProfileOpen(false);
                }}
              >
                <Icon name="search" size={21} />
                <span>Cari konten...</span>
              </button>
              {searchShown && (
                <GlobalSearch
                  text={searchText}
                  onTextChange={setSearchText}
                  onClose={() => setSearchOpen(false)}
                  results={searchResults}
                  navigateTo={navigateTo}
                />
              )}
            </div>
            <div className="profile-menu-wrap">
              <button
                type="button"
                className="account-chip"
                aria-expanded={profileShown}
                disabled={examActive}
                onClick={() => {
                  setProfileOpen((open) => !open);
                  setSearchOpen(false);
                }}
              >
                <span className="account-avatar">
                  {preferences.avatarData ? (
                    <img src={preferences.avatarData} alt="" />
                  ) : (
                    <Icon name="user" size={20} />
                  )}
                </span>
                <span className="account-label">Akun Saya</span>
                <Icon name="chevron-down" size={15} />
              </button>
              {profileShown && (
                <ProfileMenu
                  displayName={user.displayName ?? ''}
                  email={user.email ?? ''}
                  navigateTo={navigateTo}
                  onSignOut={signOut}
                />
              )}
            </div>
          </div>
        </header>
        {examActive && (
          <div className="renewal-warning" role="status">
            Assessment sedang berjalan. Navigasi terkunci agar jawaban tetap aman.
          </div>
        )}
        {renderView(view, inputs)}
      </main>
    </div>
  );
}
