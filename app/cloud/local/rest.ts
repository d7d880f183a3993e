// JSON requests to the community server's document API, carrying the member's ID token.

import type { IdTokenSource } from '../auth';
import { isPlainObject } from '../objects';

/** A refusal of the server, or no answer at all (`status` 0). */
export class DocumentRequestError extends Error {
  constructor(
    message: string,
    readonly status: number,
    /** The server's status word, e.g. "NOT_FOUND"; empty when it gave none. */
    readonly reason: string,
  ) {
    super(message);
    this.name = 'DocumentRequestError';
  }
}

export type SendRequest = (method: 'GET' | 'POST', url: string, body?: unknown) => Promise<unknown>;

export function documentRequests(tokens: IdTokenSource, fetchImpl: typeof fetch = fetch): SendRequest {
  return async (method, url, body) => {
    const token = await tokens.current();
    const headers: Record<string, string> = {};
    if (body !== undefined) headers['Content-Type'] = 'application/json';
    if (token) headers.Authorization = `Bearer ${token.token}`;
    let response: Response;
    let text: string;
    try {
      response = await fetchImpl(url, {
        method,
        headers,
        body: body === undefined ? undefined : JSON.stringify(body),
        cache: 'no-store',
      });
      text = await response.text();
    } catch {
      throw new DocumentRequestError(
        'Server komunitas tidak dapat dihubungi. Periksa koneksi dan coba lagi.',
        0,
        '',
      );
    }
    let data: unknown;
    try {
      data = JSON.parse(text);
    } catch {
      data = undefined;
    }
    if (response.ok && data !== undefined) return data;
    const error = isPlainObject(data) && isPlainObject(data.error) ? data.error : {};
    const reason = typeof error.status === 'string' ? error.status : '';
    const message =
      typeof error.message === 'string' && error.message.trim() !== ''
        ? error.message
        : response.ok
          ? 'Jawaban server komunitas tidak dapat dibaca.'
          : `Server komunitas menolak permintaan (HTTP ${response.status}).`;
    throw new DocumentRequestError(message, response.ok ? 0 : response.status, reason);
  };
}
