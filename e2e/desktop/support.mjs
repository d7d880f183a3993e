// Shared set-up of the desktop host tests (run by scripts/tests.d/desktop.sh under Xvfb with a
// private D-Bus session): fresh HOME and XDG folders with a recording URL handler, a stand-in for
// the desktop portal's colour-scheme setting, a loopback HTTP/WebSocket server, and helpers to
// find, drive and close the host's window.
import { execFile, spawn } from 'node:child_process';
import { createHash } from 'node:crypto';
import { chmodSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import { setTimeout as delay } from 'node:timers/promises';
import { promisify } from 'node:util';
import { waitFor } from './webdriver.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const HOST = join(root, 'build/host/nusakerja');
const FAKE_PORTAL = join(root, 'build/host/nusakerja_fake_portal');
const CLOSE_WINDOW = join(root, 'build/host/nusakerja_close_window');
export const IDENTIFIER = 'com.nusakerja.desktop';
export const APP_ORIGIN = 'nusakerja://app';

const run = promisify(execFile);

/**
 * A fresh profile: HOME and the XDG folders in a temporary directory, with a test application
 * registered (desktop file plus mimeapps.list) as the default handler of http and https. It
 * records every address it is started with, instead of opening a browser.
 */
export function makeProfile() {
  const dir = mkdtempSync(join(tmpdir(), 'nusakerja-desktop-'));
  const folders = {
    HOME: dir,
    XDG_DATA_HOME: join(dir, 'data'),
    XDG_CACHE_HOME: join(dir, 'cache'),
    XDG_CONFIG_HOME: join(dir, 'config'),
    XDG_STATE_HOME: join(dir, 'state'),
  };
  for (const folder of Object.values(folders)) mkdirSync(folder, { recursive: true });
  const opened = join(dir, 'opened-urls.txt');
  const recorder = join(dir, 'record-url.sh');
  writeFileSync(recorder, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${opened}'\n`);
  chmodSync(recorder, 0o755);
  mkdirSync(join(folders.XDG_DATA_HOME, 'applications'));
  writeFileSync(
    join(folders.XDG_DATA_HOME, 'applications', 'nusakerja-test-browser.desktop'),
    [
      '[Desktop Entry]',
      'Type=Application',
      'Name=Nusakerja test browser',
      `Exec=${recorder} %u`,
      'MimeType=x-scheme-handler/http;x-scheme-handler/https;',
      'NoDisplay=true',
      '',
    ].join('\n'),
  );
  writeFileSync(
    join(folders.XDG_CONFIG_HOME, 'mimeapps.list'),
    [
      '[Default Applications]',
      'x-scheme-handler/http=nusakerja-test-browser.desktop',
      'x-scheme-handler/https=nusakerja-test-browser.desktop',
      '',
    ].join('\n'),
  );
  return {
    dir,
    env: { ...process.env, ...folders },
    dataFolder: join(folders.XDG_DATA_HOME, IDENTIFIER),
    openedUrls() {
      try {
        return readFileSync(opened, 'utf8').split('\n').filter(Boolean);
      } catch {
        return [];
      }
    },
    /** Deletes the profile; the web processes of a host that just ended may still write to it. */
    async remove() {
      for (let attempt = 1; ; attempt += 1) {
        try {
          rmSync(dir, { recursive: true, force: true });
          return;
        } catch (error) {
          if (attempt === 50) throw error;
          await delay(200);
        }
      }
    },
  };
}

/** Starts the stand-in portal with a colour scheme: "dark", "light" or "none". */
export async function startFakePortal(env, scheme) {
  const child = spawn(FAKE_PORTAL, [scheme], { env, stdio: ['pipe', 'pipe', 'inherit'] });
  const lines = createInterface({ input: child.stdout })[Symbol.asyncIterator]();
  const next = async () => {
    const { value, done } = await lines.next();
    if (done) throw new Error('the fake portal ended');
    return value;
  };
  const first = await next();
  if (first !== 'ready') throw new Error(`the fake portal said ${first}`);
  return {
    async set(newScheme) {
      child.stdin.write(`${newScheme}\n`);
      const answer = await next();
      if (answer !== 'changed') throw new Error(`the fake portal said ${answer}`);
    },
    async stop() {
      const ended = new Promise((resolve) => child.once('exit', resolve));
      child.stdin.end();
      await ended;
    },
  };
}

/**
 * A loopback server like the community server: answers CORS for the app's origin only, records
 * every request, and accepts WebSocket connections, greeting each with the text "hello".
 */
export async function startLoopbackServer() {
  const requests = [];
  const upgraded = new Set();
  const server = createServer((request, response) => {
    requests.push({ method: request.method, url: request.url, origin: request.headers.origin });
    if (request.headers.origin === APP_ORIGIN) {
      response.setHeader('Access-Control-Allow-Origin', APP_ORIGIN);
      response.setHeader('Vary', 'Origin');
    }
    response.setHeader('Content-Type', 'application/json');
    response.end(JSON.stringify({ path: request.url, origin: request.headers.origin ?? null }));
  });
  server.on('upgrade', (request, socket) => {
    requests.push({ method: 'UPGRADE', url: request.url, origin: request.headers.origin });
    const accept = createHash('sha1')
      .update(`${request.headers['sec-websocket-key']}258EAFA5-E914-47DA-95CA-C5AB0DC85B11`)
      .digest('base64');
    socket.write(
      'HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n' +
        `Sec-WebSocket-Accept: ${accept}\r\n\r\n`,
    );
    const text = Buffer.from('hello');
    socket.write(Buffer.concat([Buffer.from([0x81, text.length]), text]));
    socket.on('error', () => {});
    upgraded.add(socket);
    socket.once('close', () => upgraded.delete(socket));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}`,
    wsUrl: `ws://127.0.0.1:${port}`,
    requests,
    close() {
      server.closeAllConnections();
      for (const socket of upgraded) socket.destroy();
      return new Promise((resolve) => server.close(resolve));
    },
  };
}

/** The process ids of the children of `pid`. */
function childrenOf(pid) {
  const children = [];
  for (const task of readdirSync(`/proc/${pid}/task`)) {
    const text = readFileSync(`/proc/${pid}/task/${task}/children`, 'utf8').trim();
    if (text) children.push(...text.split(/\s+/).map(Number));
  }
  return children;
}

/** The host process that WebKitWebDriver started. */
export function hostProcessOf(driver) {
  const hosts = childrenOf(driver.child.pid).filter((pid) => {
    try {
      return readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0')[0] === HOST;
    } catch {
      return false;
    }
  });
  if (hosts.length !== 1) throw new Error(`expected one host process, found ${hosts.length}`);
  return hosts[0];
}

export function isRunning(pid) {
  try {
    const state = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1]?.[0];
    return state !== undefined && state !== 'Z';
  } catch {
    return false;
  }
}

export function waitUntilEnded(pid, what = 'the host to end') {
  return waitFor(() => (isRunning(pid) ? undefined : true), { what });
}

export async function xdotool(...args) {
  const { stdout } = await run('xdotool', args);
  return stdout.trim();
}

/** The X11 id of the host's visible window, found by its window class (the identifier). */
export function hostWindow(timeoutMs = 30000) {
  return waitFor(
    async () => {
      const ids = await xdotool('search', '--onlyvisible', '--classname', IDENTIFIER).catch(() => '');
      return ids ? ids.split('\n')[0] : undefined;
    },
    { what: 'the host window', timeoutMs },
  );
}

/** Asks the window to close as the window manager's close button does. */
export function closeWindow(windowId) {
  return run(CLOSE_WINDOW, [windowId]);
}
