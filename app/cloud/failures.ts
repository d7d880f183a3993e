import type { Unsubscribe } from './types';

export const messageOf = (error: unknown): string => (error instanceof Error ? error.message : String(error));

/** A listener that could not start: its failure reaches `onError` once, after the caller got its
 *  stop function, unless it is stopped first. */
export function failedListener(error: unknown, onError: (message: string) => void): Unsubscribe {
  let stopped = false;
  queueMicrotask(() => {
    if (!stopped) onError(messageOf(error));
  });
  return () => {
    stopped = true;
  };
}
