import { useCallback, useState } from 'react';
import {
  loadMemberSettings,
  saveMemberSettings,
  type MemberSettings,
} from '../../features/account/memberSettings';
import { readPendingAssessment } from '../../features/assessment/pendingAssessment';
import type { UserSession } from '../session/userSession';
import { AppShell } from './AppShell';

/**
 * The signed-in member's frame: the exam lock and the display preferences, read for this member,
 * around the application shell. The root keys it by `uid`, so another member gets a fresh frame.
 */
export function MemberFrame({ user }: { user: UserSession }) {
  const [examActive, setExamActive] = useState(() => readPendingAssessment(user.uid) !== null);
  const [preferences, setPreferences] = useState<MemberSettings>(() => loadMemberSettings(user.uid));

  const onPreferencesChange = useCallback(
    (next: MemberSettings) => {
      setPreferences(next);
      saveMemberSettings(user.uid, next);
    },
    [user.uid],
  );
  const onExamSessionChange = useCallback((active: boolean) => setExamActive(active), []);

  return (
    <AppShell
      user={user}
      preferences={preferences}
      onPreferencesChange={onPreferencesChange}
      examActive={examActive}
      onExamSessionChange={onExamSessionChange}
    />
  );
}
