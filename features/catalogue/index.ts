// The job and learning catalogue: vacancy board, Learning Center, e-book library, saved items, and
// the saved-list logic the shell keeps.

export { VacancyBoard, type VacancyBoardProps } from './VacancyBoard';
export { LearningCenter, type LearningCenterProps } from './LearningCenter';
export { Library, Library as LibraryView } from './Library';
export { SavedItems, SavedItems as SavedView, type SavedItemsProps } from './SavedItems';
export {
  parseSavedList,
  readSavedList,
  savedJobsKey,
  savedMaterialsKey,
  savedRecords,
  toggleSavedId,
  useSavedList,
  writeSavedList,
  type SavedList,
} from './savedLists';
