import type { CloudUser } from '../cloud/types';

/** The signed-in member as the views see it. */
export interface UserSession {
  uid: string;
  email: string | null;
  emailVerified: boolean;
  displayName: string | null;
}

export function toUserSession(user: CloudUser): UserSession {
  return {
    uid: user.uid,
    email: user.email,
    emailVerified: user.emailVerified,
    displayName: user.displayName,
  };
}
