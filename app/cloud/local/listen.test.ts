import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { IdToken, IdTokenSource } from '../auth';
import {
  ListenChannel,
  type OpenSocket,
  type SocketEvents,
  type TargetHandlers,
  type TargetRequest,
} from './listen';

type Message = Record<string, unknown>;

/** The server's end of one fake WebSocket. */
class FakeSocket {
  readonly sent: Message[] = [];
  closedByClient = false;
  constructor(private readonly events: SocketEvents) {}
  send(data: string) {
    this.sent.push(JSON.parse(data) as Message);
  }
  close() {
    this.closedByClient = true;
  }
  accept() {
    this.events.open();
  }
  reply(message: Message) {
    this.events.message(JSON.stringify(message));
  }
  drop() {
    this.events.close();
  }
  raw(data: string) {
    this.events.message(data);
  }
  sentOfType(type: string) {
    return this.sent.filter((message) => message.type === type);
  }
}

const MINUTE = 60_000;

function fakeTokens(initial: IdToken | null) {
  let token = initial;
  let failure: Error | null = null;
  const listeners = new Set<() => void>();
  const current = vi.fn(async (options?: { forceRefresh?: boolean }) => {
    void options;
    if (failure) throw failure;
    return token;
  });
  const source: IdTokenSource = {
    current,
    onChange: (listener) => {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
  return {
    source,
    current,
    /** A new sign-in state that the SDK announces. */
    change(next: IdToken | null) {
      token = next;
      listeners.forEach((listener) => listener());
    },
    /** A renewal that only shows when somebody asks for the token. */
    renewQuietly(next: IdToken) {
      token = next;
    },
    fail(error: Error | null) {
      failure = error;
    },
  };
}

const tokenOf = (uid: string, token: string): IdToken => ({
  uid,
  token,
  expiresAt: Date.now() + 60 * MINUTE,
});

function handlers() {
  return { snapshot: vi.fn(), error: vi.fn() } satisfies TargetHandlers;
}

const docTarget = (path: string): TargetRequest => ({
  document: `projects/nusakerja-local/databases/(default)/documents/${path}`,
});

describe('ListenChannel', () => {
  let sockets: FakeSocket[];
  let openSocket: OpenSocket;
  const flush = () => vi.advanceTimersByTimeAsync(0);
  const last = () => sockets[sockets.length - 1];

  beforeEach(() => {
    vi.useFakeTimers();
    sockets = [];
    openSocket = vi.fn((_url: string, events: SocketEvents) => {
      const socket = new FakeSocket(events);
      sockets.push(socket);
      return socket;
    });
  });

  afterEach(() => {
    vi.useRealTimers();
  });

  /** A channel with two targets on an accepted, authenticated connection. */
  async function readyChannel(options: { reconnectDelay?: (attempt: number) => number } = {}) {
    const tokens = fakeTokens(tokenOf('u1', 't1'));
    const channel = new ListenChannel({
      url: 'ws://server/v1/listen',
      tokens: tokens.source,
      openSocket,
      ...options,
    });
    const first = handlers();
    const second = handlers();
    const stopFirst = channel.listen(docTarget('users/u1'), first);
    const stopSecond = channel.listen(docTarget('notificationReads/u1'), second);
    last().accept();
    await flush();
    last().reply({ type: 'authOk', uid: 'u1' });
    return { channel, tokens, first, second, stopFirst, stopSecond };
  }

  it('opens one connection on the first target and listens only after the token is accepted', async () => {
    const tokens = fakeTokens(tokenOf('u1', 't1'));
    const channel = new ListenChannel({ url: 'ws://server/v1/listen', tokens: tokens.source, openSocket });
    expect(sockets).toHaveLength(0);
    const first = handlers();
    const second = handlers();
    channel.listen(docTarget('users/u1'), first);
    expect(openSocket).toHaveBeenCalledWith('ws://server/v1/listen', expect.anything());
    last().accept();
    await flush();
    channel.listen(
      { query: { parent: 'p', structuredQuery: { from: [{ collectionId: 'materi' }] } } },
      second,
    );
    expect(last().sent).toEqual([{ type: 'auth', idToken: 't1' }]);

    last().reply({ type: 'authOk', uid: 'u1' });
    expect(sockets).toHaveLength(1);
    expect(last().sentOfType('listen')).toEqual([
      { type: 'listen', targetId: 1, ...docTarget('users/u1') },
      {
        type: 'listen',
        targetId: 2,
        query: { parent: 'p', structuredQuery: { from: [{ collectionId: 'materi' }] } },
      },
    ]);

    last().reply({ type: 'snapshot', targetId: 2, documents: [] });
    expect(second.snapshot).toHaveBeenCalledWith({ type: 'snapshot', targetId: 2, documents: [] });
    expect(first.snapshot).not.toHaveBeenCalled();
  });

  it('a refused target gets one error, nothing after it, and is not listened to again', async () => {
    const { first, second, stopFirst } = await readyChannel({ reconnectDelay: () => 1000 });
    last().reply({
      type: 'error',
      targetId: 1,
      code: 403,
      status: 'PERMISSION_DENIED',
      message: 'Akses ditolak.',
    });
    last().reply({ type: 'snapshot', targetId: 1, document: null });
    last().reply({ type: 'error', targetId: 1, code: 403, message: 'lagi' });
    expect(first.error).toHaveBeenCalledTimes(1);
    expect(first.error).toHaveBeenCalledWith('Akses ditolak.');
    expect(first.snapshot).not.toHaveBeenCalled();

    stopFirst();
    expect(last().sentOfType('unlisten')).toEqual([]);

    last().drop();
    await vi.advanceTimersByTimeAsync(1000);
    last().accept();
    await flush();
    last().reply({ type: 'authOk', uid: 'u1' });
    expect(
      last()
        .sentOfType('listen')
        .map((message) => message.targetId),
    ).toEqual([2]);
    expect(second.error).not.toHaveBeenCalled();
  });

  it('a refusal without a message text still reaches the error handler with a reason', async () => {
    const { first } = await readyChannel();
    last().reply({ type: 'error', targetId: 1, code: 401, status: 'UNAUTHENTICATED' });
    expect(first.error).toHaveBeenCalledWith('Permintaan ditolak server komunitas (UNAUTHENTICATED)');
  });

  it('reconnects after a drop with a growing delay, listens again and re-delivers results', async () => {
    const reconnectDelay = vi.fn((attempt: number) => attempt * 1000);
    const { first, second } = await readyChannel({ reconnectDelay });
    last().reply({ type: 'snapshot', targetId: 1, document: null });

    last().drop();
    await vi.advanceTimersByTimeAsync(999);
    expect(sockets).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(sockets).toHaveLength(2);

    last().drop(); // the server is still away
    expect(reconnectDelay).toHaveBeenLastCalledWith(2);
    await vi.advanceTimersByTimeAsync(2000);
    expect(sockets).toHaveLength(3);
    last().accept();
    await flush();
    expect(last().sent).toEqual([{ type: 'auth', idToken: 't1' }]);
    last().reply({ type: 'authOk', uid: 'u1' });
    expect(
      last()
        .sentOfType('listen')
        .map((message) => message.targetId),
    ).toEqual([1, 2]);

    last().reply({ type: 'snapshot', targetId: 1, document: null });
    expect(first.snapshot).toHaveBeenCalledTimes(2);
    expect(first.error).not.toHaveBeenCalled();
    expect(second.error).not.toHaveBeenCalled();

    last().drop(); // a success starts the delays over
    expect(reconnectDelay).toHaveBeenLastCalledWith(1);
  });

  it('a stopped target is unlistened and ignored; without targets nothing reconnects', async () => {
    const { channel, first, stopFirst, stopSecond } = await readyChannel({ reconnectDelay: () => 1000 });
    stopFirst();
    expect(last().sentOfType('unlisten')).toEqual([{ type: 'unlisten', targetId: 1 }]);
    last().reply({ type: 'snapshot', targetId: 1, document: null });
    expect(first.snapshot).not.toHaveBeenCalled();

    stopSecond();
    last().drop();
    await vi.advanceTimersByTimeAsync(60_000);
    expect(sockets).toHaveLength(1);

    channel.listen(docTarget('users/u1'), handlers());
    expect(sockets).toHaveLength(2);
  });

  it('stopping the last target during the reconnection delay cancels the reconnection', async () => {
    const { stopFirst, stopSecond } = await readyChannel({ reconnectDelay: () => 1000 });
    last().drop();
    stopFirst();
    stopSecond();
    await vi.advanceTimersByTimeAsync(5000);
    expect(sockets).toHaveLength(1);
  });

  it('sends a renewed token on the same connection, and renews it itself before it expires', async () => {
    const { tokens } = await readyChannel();
    tokens.change(tokenOf('u1', 't2'));
    await flush();
    expect(sockets).toHaveLength(1);
    expect(
      last()
        .sentOfType('auth')
        .map((message) => message.idToken),
    ).toEqual(['t1', 't2']);

    tokens.renewQuietly(tokenOf('u1', 't3'));
    await vi.advanceTimersByTimeAsync(54 * MINUTE);
    expect(last().sentOfType('auth')).toHaveLength(2);
    await vi.advanceTimersByTimeAsync(2 * MINUTE);
    expect(
      last()
        .sentOfType('auth')
        .map((message) => message.idToken),
    ).toEqual(['t1', 't2', 't3']);
    expect(sockets).toHaveLength(1);
  });

  it('another member, or a sign-out, gets a fresh connection that listens again', async () => {
    const { tokens, first } = await readyChannel();
    const firstSocket = last();
    tokens.change(tokenOf('u2', 'u2-token'));
    await flush();
    expect(firstSocket.closedByClient).toBe(true);
    expect(sockets).toHaveLength(2);
    last().accept();
    await flush();
    expect(last().sent).toEqual([{ type: 'auth', idToken: 'u2-token' }]);
    last().reply({ type: 'authOk', uid: 'u2' });
    expect(last().sentOfType('listen')).toHaveLength(2);

    tokens.change(null);
    await flush();
    expect(sockets).toHaveLength(3);
    last().accept();
    await flush();
    expect(last().sentOfType('auth')).toEqual([]);
    expect(last().sentOfType('listen')).toHaveLength(2);
    firstSocket.reply({ type: 'snapshot', targetId: 1, document: null });
    expect(first.snapshot).not.toHaveBeenCalled();
  });

  it('a member change while the token is being read authenticates as the new member', async () => {
    const tokens = fakeTokens(tokenOf('u1', 't1'));
    const channel = new ListenChannel({ url: 'ws://s', tokens: tokens.source, openSocket });
    channel.listen(docTarget('users/u2'), handlers());
    last().accept(); // the token read starts here
    tokens.change(tokenOf('u2', 'u2-token'));
    await flush();
    expect(sockets).toHaveLength(1);
    expect(last().sent).toEqual([{ type: 'auth', idToken: 'u2-token' }]);
  });

  it('a refused token is renewed and tried once more; refused again, every target fails once', async () => {
    const tokens = fakeTokens(tokenOf('u1', 'stale'));
    const channel = new ListenChannel({ url: 'ws://s', tokens: tokens.source, openSocket });
    const first = handlers();
    const second = handlers();
    channel.listen(docTarget('users/u1'), first);
    channel.listen(docTarget('chats/u1'), second);
    last().accept();
    await flush();
    last().reply({ type: 'authError', message: 'Token tidak berlaku' });
    expect(sockets).toHaveLength(2);
    last().accept();
    await flush();
    expect(tokens.current).toHaveBeenLastCalledWith({ forceRefresh: true });
    last().reply({ type: 'authError', message: 'Token tidak berlaku' });
    expect(first.error).toHaveBeenCalledWith('Token tidak berlaku');
    expect(second.error).toHaveBeenCalledWith('Token tidak berlaku');
    await vi.advanceTimersByTimeAsync(120_000);
    expect(sockets).toHaveLength(2);
    expect(first.error).toHaveBeenCalledTimes(1);
  });

  it('a token that cannot be read counts as a dropped connection and is retried later', async () => {
    const tokens = fakeTokens(tokenOf('u1', 't1'));
    const channel = new ListenChannel({
      url: 'ws://s',
      tokens: tokens.source,
      openSocket,
      reconnectDelay: () => 500,
    });
    const first = handlers();
    channel.listen(docTarget('users/u1'), first);
    tokens.fail(new Error('auth/network-request-failed'));
    last().accept();
    await flush();
    expect(last().closedByClient).toBe(true);
    tokens.fail(null);
    await vi.advanceTimersByTimeAsync(500);
    expect(sockets).toHaveLength(2);
    last().accept();
    await flush();
    expect(last().sent).toEqual([{ type: 'auth', idToken: 't1' }]);
    expect(first.error).not.toHaveBeenCalled();
  });

  it('ignores messages that are not JSON objects', async () => {
    const { first } = await readyChannel();
    for (const junk of ['', 'null', '[1]', '{"type":"snapshot"}', '{']) last().raw(junk);
    expect(first.snapshot).not.toHaveBeenCalled();
    expect(first.error).not.toHaveBeenCalled();
  });
});
