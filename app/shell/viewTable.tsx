import type { ReactNode } from 'react';
import type { MemberSettings } from '../../features/account/memberSettings';
import { LearningCenter, Library, SavedItems, VacancyBoard, type SavedList } from '../../features/catalogue';
import type { LiveCollectionResult } from '../helpers/liveCollection';
import { HomeView } from '../home/HomeView';
import type { UserSession } from '../session/userSession';
import type { ViewId } from './menu';

export type CareerTab = 'jalur' | 'lamaran';

/** What the shell offers the views; each entry of the table picks the inputs its view takes. */
export interface ShellViewInputs {
  user: UserSession;
  preferences: MemberSettings;
  onPreferencesChange: (next: MemberSettings) => void;
  onExamSessionChange: (active: boolean) => void;
  /** Navigation with the exam lock; closes the pop-ups. */
  navigateTo: (view: ViewId) => void;
  /** Sets the current view directly: no lock test, pop-ups stay as they are. */
  showView: (view: ViewId) => void;
  jobs: LiveCollectionResult;
  announcements: LiveCollectionResult;
  materials: LiveCollectionResult;
  announcementsExpanded: boolean;
  toggleAnnouncements: () => void;
  savedVacancies: SavedList;
  savedMaterials: SavedList;
  /** The vacancy ids of the tracked applications. */
  trackedIds: readonly string[];
  trackVacancy: (id: string, judul: string, perusahaan: string) => void;
  /** The tab the career hub opens on: "jalur", or "lamaran" once a vacancy has been tracked. */
  careerStartTab: CareerTab;
}

/**
 * The views of the menu and the inputs each one gets. A menu entry whose view is not part of the
 * application yet has no row here: choosing it shows the title and no content.
 */
const VIEW_TABLE: Partial<Record<ViewId, (inputs: ShellViewInputs) => ReactNode>> = {
  Beranda: (inputs) => (
    <HomeView
      jobsLoading={inputs.jobs.loading}
      jobCount={inputs.jobs.records.length}
      announcements={inputs.announcements}
      announcementsExpanded={inputs.announcementsExpanded}
      onToggleAnnouncements={inputs.toggleAnnouncements}
      navigateTo={inputs.navigateTo}
    />
  ),
  'Lowongan WFH/WFO': (inputs) => (
    <VacancyBoard
      userId={inputs.user.uid}
      saved={inputs.savedVacancies.list}
      onToggleSaved={inputs.savedVacancies.toggle}
      trackedIds={inputs.trackedIds}
      onTrack={inputs.trackVacancy}
      records={inputs.jobs.records}
      loading={inputs.jobs.loading}
      error={inputs.jobs.error}
    />
  ),
  'Learning Center': (inputs) => (
    <LearningCenter
      saved={inputs.savedMaterials.list}
      onToggleSaved={inputs.savedMaterials.toggle}
      onExam={() => inputs.navigateTo('Assessment')}
    />
  ),
  Perpustakaan: () => <Library />,
  Tersimpan: (inputs) => (
    <SavedItems
      vacancies={inputs.jobs}
      materials={inputs.materials.records}
      savedVacancyIds={inputs.savedVacancies.list}
      savedMaterialIds={inputs.savedMaterials.list}
      toggleSavedVacancy={inputs.savedVacancies.toggle}
      toggleSavedMaterial={inputs.savedMaterials.toggle}
      onOpenVacancies={() => inputs.showView('Lowongan WFH/WFO')}
      onOpenLearningCenter={() => inputs.showView('Learning Center')}
    />
  ),
};

export function renderView(view: ViewId, inputs: ShellViewInputs): ReactNode {
  return VIEW_TABLE[view]?.(inputs) ?? null;
}
