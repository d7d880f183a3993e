import { serverTimestamp, type CloudDocuments } from '../cloud/types';
import type { UserSession } from './userSession';

/**
 * Records the member in `users/{uid}`: moves `lastSeenAt`, or, when that fails (no document yet),
 * writes the whole document with `email` and `createdAt`. Runs in the background; every failure is
 * swallowed because the member must not notice this bookkeeping.
 */
export async function recordSignIn(documents: CloudDocuments, user: UserSession): Promise<void> {
  if (!user.email) return;
  const path = `users/${user.uid}`;
  try {
    await documents.updateDocument(path, { lastSeenAt: serverTimestamp() });
  } catch {
    try {
      await documents.setDocument(path, {
        email: user.email,
        createdAt: serverTimestamp(),
        lastSeenAt: serverTimestamp(),
      });
    } catch {
      // Ignored: the next authentication answer tries again.
    }
  }
}
