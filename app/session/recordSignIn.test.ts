import { describe, expect, it, vi } from 'vitest';
import { ServerTimestampValue, type CloudDocuments } from '../cloud/types';
import { recordSignIn } from './recordSignIn';

const user = { uid: 'u1', email: 'ana@contoh.com', emailVerified: false, displayName: null };

function documents(update: () => Promise<void>, set: () => Promise<void> = () => Promise.resolve()) {
  return {
    updateDocument: vi.fn(update),
    setDocument: vi.fn(set),
  } as unknown as CloudDocuments & {
    updateDocument: ReturnType<typeof vi.fn>;
    setDocument: ReturnType<typeof vi.fn>;
  };
}

describe('recordSignIn', () => {
  it('only moves lastSeenAt of an existing member document', async () => {
    const docs = documents(() => Promise.resolve());
    await recordSignIn(docs, user);
    expect(docs.updateDocument).toHaveBeenCalledWith('users/u1', {
      lastSeenAt: expect.any(ServerTimestampValue),
    });
    expect(docs.setDocument).not.toHaveBeenCalled();
  });

  it('writes the whole document when the update fails', async () => {
    const docs = documents(() => Promise.reject(new Error('NOT_FOUND')));
    await recordSignIn(docs, user);
    expect(docs.setDocument).toHaveBeenCalledWith('users/u1', {
      email: 'ana@contoh.com',
      createdAt: expect.any(ServerTimestampValue),
      lastSeenAt: expect.any(ServerTimestampValue),
    });
  });

  it('swallows a failed write and skips an account without e-mail', async () => {
    const failing = documents(
      () => Promise.reject(new Error('offline')),
      () => Promise.reject(new Error('offline')),
    );
    await expect(recordSignIn(failing, user)).resolves.toBeUndefined();

    const docs = documents(() => Promise.resolve());
    await recordSignIn(docs, { ...user, email: null });
    expect(docs.updateDocument).not.toHaveBeenCalled();
  });
});
