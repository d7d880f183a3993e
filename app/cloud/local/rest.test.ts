import { describe, expect, it, vi } from 'vitest';
import type { IdToken, IdTokenSource } from '../auth';
import { DocumentRequestError, documentRequests } from './rest';

const tokens = (token: IdToken | null): IdTokenSource => ({
  current: async () => token,
  onChange: () => () => undefined,
});

const member = tokens({ uid: 'u1', token: 'id-token', expiresAt: Date.now() + 3_600_000 });

function answering(status: number, body: string) {
  return vi.fn<typeof fetch>(async () => new Response(body, { status }));
}

describe('documentRequests', () => {
  it("sends the member's ID token and the body as JSON, bypassing caches", async () => {
    const fetchImpl = answering(200, '{"writeResults":[]}');
    const request = documentRequests(member, fetchImpl);
    await expect(request('POST', 'http://s/commit', { writes: [] })).resolves.toEqual({ writeResults: [] });
    expect(fetchImpl).toHaveBeenCalledWith('http://s/commit', {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', Authorization: 'Bearer id-token' },
      body: '{"writes":[]}',
      cache: 'no-store',
    });
  });

  it('sends no Authorization header when nobody is signed in', async () => {
    const fetchImpl = answering(200, '{}');
    await documentRequests(tokens(null), fetchImpl)('GET', 'http://s/doc');
    expect(fetchImpl.mock.calls[0][1]?.headers).toEqual({});
  });

  it.each<[string, number, string, string, number, string]>([
    [
      'a refusal with the server’s message',
      403,
      '{"error":{"code":403,"message":"Missing or insufficient permissions.","status":"PERMISSION_DENIED"}}',
      'Missing or insufficient permissions.',
      403,
      'PERMISSION_DENIED',
    ],
    [
      'a refusal without a message',
      404,
      '{"error":{"status":"NOT_FOUND"}}',
      'Server komunitas menolak permintaan (HTTP 404).',
      404,
      'NOT_FOUND',
    ],
    [
      'a refusal that is no JSON',
      502,
      '<html>Bad Gateway</html>',
      'Server komunitas menolak permintaan (HTTP 502).',
      502,
      '',
    ],
    ['a success that is no JSON', 200, 'ok', 'Jawaban server komunitas tidak dapat dibaca.', 0, ''],
  ])('fails on %s', async (_, status, body, message, errorStatus, reason) => {
    const error = await documentRequests(member, answering(status, body))('GET', 'http://s/x').catch(
      (e: unknown) => e,
    );
    expect(error).toBeInstanceOf(DocumentRequestError);
    expect(error).toMatchObject({ message, status: errorStatus, reason });
  });

  it('fails with a clear text when the server cannot be reached', async () => {
    const fetchImpl = vi.fn<typeof fetch>(async () => {
      throw new TypeError('fetch failed');
    });
    await expect(documentRequests(member, fetchImpl)('GET', 'http://s/x')).rejects.toMatchObject({
      message: 'Server komunitas tidak dapat dihubungi. Periksa koneksi dan coba lagi.',
      status: 0,
    });
  });
});
