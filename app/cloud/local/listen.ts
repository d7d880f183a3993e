// Live targets over the community server's one WebSocket per client. The connection is opened on the
// first target, authenticated with the member's ID token (again whenever the token is renewed), and
// re-opened after a drop with a growing delay; every target still wanted is then listened to again,
// so the server re-delivers its current result. A refused target reaches its error handler once and
// is forgotten. A change of member (or sign-out) starts a fresh connection.

import type { Unsubscribe } from '../types';
import type { IdToken, IdTokenSource } from '../auth';
import type { StructuredQuery } from './query';
import { isPlainObject } from '../objects';

/** What a target listens to, as the `listen` message carries it. */
export type TargetRequest =
  { query: { parent: string; structuredQuery: StructuredQuery } } | { document: string };

export interface TargetHandlers {
  /** A `snapshot` message of this target. */
  snapshot(message: Record<string, unknown>): void;
  /** The target was refused; nothing follows. */
  error(message: string): void;
}

export interface SocketEvents {
  open(): void;
  message(data: string): void;
  close(): void;
}

export interface SocketHandle {
  send(data: string): void;
  close(): void;
}

/** Opens a WebSocket and reports its events; `close()` on the handle ends it without a report. */
export type OpenSocket = (url: string, events: SocketEvents) => SocketHandle;

export const openWebSocket: OpenSocket = (url, events) => {
  const socket = new WebSocket(url);
  socket.onopen = () => events.open();
  socket.onmessage = (event: MessageEvent) => {
    if (typeof event.data === 'string') events.message(event.data);
  };
  socket.onclose = () => events.close();
  return {
    send: (data) => socket.send(data),
    close: () => {
      socket.onopen = socket.onmessage = socket.onclose = null;
      socket.close();
    },
  };
};

/** Delay before the n-th reconnection in a row: 1 s growing by half each time up to 30 s, ±20 %. */
export const defaultReconnectDelay = (attempt: number): number =>
  Math.min(30_000, 1000 * 1.5 ** (attempt - 1)) * (0.8 + Math.random() * 0.4);

/** The SDK renews a token in its last five minutes; the connection renews just after that point. */
const RENEW_AT_BEFORE_EXPIRY_MS = 5 * 60_000 - 1_000;
const MIN_RENEW_DELAY_MS = 10_000;

export interface ListenChannelOptions {
  /** ws:// or wss:// address of the listen endpoint. */
  url: string;
  tokens: IdTokenSource;
  openSocket?: OpenSocket;
  reconnectDelay?: (attempt: number) => number;
}

interface Target {
  request: TargetRequest;
  handlers: TargetHandlers;
}

interface Connection {
  socket: SocketHandle;
  /** The member the connection speaks for: undefined until known, null when nobody is signed in. */
  uid: string | null | undefined;
  token: string | null;
  /** Authenticated (or anonymous) and listening. */
  ready: boolean;
}

export class ListenChannel {
  private readonly targets = new Map<number, Target>();
  private nextTargetId = 1;
  private connection: Connection | null = null;
  private reconnectTimer: ReturnType<typeof setTimeout> | undefined;
  private renewTimer: ReturnType<typeof setTimeout> | undefined;
  private reconnectAttempts = 0;
  private authFailures = 0;
  private forceRefreshNext = false;
  private tokenGeneration = 0;
  private readonly stopTokenEvents: Unsubscribe;
  private readonly openSocket: OpenSocket;
  private readonly reconnectDelay: (attempt: number) => number;

  constructor(private readonly options: ListenChannelOptions) {
    this.openSocket = options.openSocket ?? openWebSocket;
    this.reconnectDelay = options.reconnectDelay ?? defaultReconnectDelay;
    this.stopTokenEvents = options.tokens.onChange(() => {
      this.tokenGeneration += 1;
      void this.syncToken();
    });
  }

  listen(request: TargetRequest, handlers: TargetHandlers): Unsubscribe {
    const targetId = this.nextTargetId++;
    this.targets.set(targetId, { request, handlers });
    const connection = this.connection;
    if (connection?.ready) this.send(connection, { type: 'listen', targetId, ...request });
    else if (!connection && this.reconnectTimer === undefined) this.connect();
    return () => this.unlisten(targetId);
  }

  /** Ends every target and the connection; the channel is not used again. */
  dispose(): void {
    this.stopTokenEvents();
    this.targets.clear();
    this.closeConnection();
  }

  private unlisten(targetId: number): void {
    if (!this.targets.delete(targetId)) return;
    const connection = this.connection;
    if (connection?.ready) this.send(connection, { type: 'unlisten', targetId });
  }

  private connect(): void {
    const connection: Connection = {
      socket: { send: () => undefined, close: () => undefined },
      uid: undefined,
      token: null,
      ready: false,
    };
    this.connection = connection;
    const current = () => this.connection === connection;
    try {
      connection.socket = this.openSocket(this.options.url, {
        open: () => {
          if (current()) void this.authenticate(connection);
        },
        message: (data) => {
          if (current()) this.receive(connection, data);
        },
        close: () => {
          if (current()) this.connectionLost();
        },
      });
    } catch {
      this.connectionLost();
    }
  }

  private closeConnection(): void {
    clearTimeout(this.reconnectTimer);
    clearTimeout(this.renewTimer);
    this.reconnectTimer = this.renewTimer = undefined;
    const connection = this.connection;
    this.connection = null;
    connection?.socket.close();
  }

  /** A fresh connection at once, for a new member or a refused token. */
  private restart(): void {
    this.closeConnection();
    if (this.targets.size > 0) this.connect();
  }

  private connectionLost(): void {
    this.closeConnection();
    if (this.targets.size === 0) return;
    this.reconnectAttempts += 1;
    this.reconnectTimer = setTimeout(() => {
      this.reconnectTimer = undefined;
      if (this.targets.size > 0) this.connect();
    }, this.reconnectDelay(this.reconnectAttempts));
  }

  private async authenticate(connection: Connection): Promise<void> {
    for (;;) {
      const generation = this.tokenGeneration;
      let token: IdToken | null;
      try {
        token = await this.options.tokens.current({ forceRefresh: this.forceRefreshNext });
      } catch {
        if (this.connection === connection) this.connectionLost();
        return;
      }
      if (this.connection !== connection) return;
      if (generation !== this.tokenGeneration) continue; // the member changed meanwhile: ask again
      this.forceRefreshNext = false;
      connection.uid = token?.uid ?? null;
      if (token) this.sendToken(connection, token);
      else this.becomeReady(connection);
      return;
    }
  }

  private sendToken(connection: Connection, token: IdToken): void {
    connection.token = token.token;
    this.send(connection, { type: 'auth', idToken: token.token });
    clearTimeout(this.renewTimer);
    const delay = Math.max(token.expiresAt - RENEW_AT_BEFORE_EXPIRY_MS - Date.now(), MIN_RENEW_DELAY_MS);
    this.renewTimer = setTimeout(() => void this.syncToken(), delay);
  }

  /** Brings the connection in line with the current sign-in: a renewed token is sent on the same
   *  connection; another member, or nobody, gets a fresh connection. */
  private async syncToken(): Promise<void> {
    const connection = this.connection;
    // Before the first token is sent, `authenticate` reads the newest one itself.
    if (!connection || connection.uid === undefined) return;
    const generation = this.tokenGeneration;
    let token: IdToken | null;
    try {
      token = await this.options.tokens.current();
    } catch {
      return; // the next change, or the server dropping the stale token, tries again
    }
    if (this.connection !== connection || generation !== this.tokenGeneration) return;
    if ((token?.uid ?? null) !== connection.uid) this.restart();
    else if (token && token.token !== connection.token) this.sendToken(connection, token);
  }

  private becomeReady(connection: Connection): void {
    if (connection.ready) return;
    connection.ready = true;
    this.reconnectAttempts = 0;
    this.authFailures = 0;
    for (const [targetId, target] of this.targets) {
      this.send(connection, { type: 'listen', targetId, ...target.request });
    }
  }

  private receive(connection: Connection, data: string): void {
    let message: unknown;
    try {
      message = JSON.parse(data);
    } catch {
      return;
    }
    if (!isPlainObject(message)) return;
    switch (message.type) {
      case 'authOk':
        this.becomeReady(connection);
        return;
      case 'authError':
        this.authRefused(textOfRefusal(message));
        return;
      case 'snapshot': {
        const target = this.targets.get(Number(message.targetId));
        target?.handlers.snapshot(message);
        return;
      }
      case 'error': {
        const targetId = Number(message.targetId);
        const target = this.targets.get(targetId);
        if (!target) return;
        this.targets.delete(targetId);
        target.handlers.error(textOfRefusal(message));
      }
    }
  }

  /** A refused token is renewed and tried once more on a fresh connection; refused again, every
   *  target fails with the server's reason. */
  private authRefused(reason: string): void {
    this.authFailures += 1;
    if (this.authFailures < 2) {
      this.forceRefreshNext = true;
      this.restart();
      return;
    }
    this.authFailures = 0;
    const failed = [...this.targets.values()];
    this.targets.clear();
    this.closeConnection();
    for (const target of failed) target.handlers.error(reason);
  }

  private send(connection: Connection, message: Record<string, unknown>): void {
    try {
      connection.socket.send(JSON.stringify(message));
    } catch {
      // A socket that is closing drops the message; the reconnection listens again.
    }
  }
}

function textOfRefusal(message: Record<string, unknown>): string {
  if (typeof message.message === 'string' && message.message.trim() !== '') return message.message;
  const status = typeof message.status === 'string' ? message.status : String(message.code ?? '');
  return `Permintaan ditolak server komunitas${status ? ` (${status})` : ''}`;
}
