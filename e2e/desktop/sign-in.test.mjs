// Signing in inside the desktop window against a real community server: a new member registers
// through the sign-in screen and lands in the shell; after the window is closed and the host
// started again with the same profile, the member is still signed in. Prints the sign-in to shell
// time and the start to first shell paint time (figures only, no thresholds).
//
// The desktop build reaches the community server at its fixed default address, so the server
// started here listens on 127.0.0.1:8790; the test refuses to start when that port is taken.
import assert from 'node:assert/strict';
import { execFile, spawn } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { connect, createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { HOST, hostProcessOf, makeProfile, startFakePortal, waitUntilEnded } from './support.mjs';
import { Driver, waitFor } from './webdriver.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const SERVER_BINARY = join(root, 'build/server/nusakerja-server');
const DEMO_CONTENT = join(root, 'data/demo/demo-content.json');
const SERVER_HOST = '127.0.0.1';
const SERVER_PORT = 8790;
const SERVER_URL = `http://${SERVER_HOST}:${SERVER_PORT}`;
const PROJECT = 'nusakerja-local';
/** Any non-empty key is accepted by the community server. */
const API_KEY = 'desktop-e2e-key';
const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';

const run = promisify(execFile);

/** Fails with a clear message when something else listens on the server's fixed address. */
async function assertPortFree() {
  await new Promise((resolvePort, reject) => {
    const probe = createServer();
    probe.once('error', (error) =>
      reject(
        new Error(
          error.code === 'EADDRINUSE'
            ? `${SERVER_HOST}:${SERVER_PORT} is already in use (a \`make run\` or another server?); ` +
                'the desktop build talks to the community server there, so the desktop sign-in test ' +
                'needs it free'
            : `cannot listen on ${SERVER_HOST}:${SERVER_PORT}: ${error.message}`,
        ),
      ),
    );
    probe.listen(SERVER_PORT, SERVER_HOST, () => probe.close(resolvePort));
  });
}

function accepts() {
  return new Promise((resolveConnect) => {
    const socket = connect(SERVER_PORT, SERVER_HOST);
    socket.once('connect', () => {
      socket.destroy();
      resolveConnect(true);
    });
    socket.once('error', () => resolveConnect(undefined));
  });
}

/** A community server on the fixed address with a fresh data folder holding the demo content. */
async function startCommunityServer() {
  for (const needed of [SERVER_BINARY, DEMO_CONTENT]) {
    if (!existsSync(needed)) throw new Error(`${needed} is missing: run \`make build\` first`);
  }
  await assertPortFree();
  const dataDir = mkdtempSync(join(tmpdir(), 'nusakerja-desktop-server-'));
  await run(SERVER_BINARY, ['import', '--data', dataDir, DEMO_CONTENT]);
  const child = spawn(
    SERVER_BINARY,
    ['serve', '--listen', `${SERVER_HOST}:${SERVER_PORT}`, '--data', dataDir],
    { stdio: ['ignore', 'pipe', 'pipe'] },
  );
  let output = '';
  const collect = (chunk) => {
    output = (output + chunk).slice(-8000);
  };
  child.stdout.on('data', collect);
  child.stderr.on('data', collect);
  const stop = async () => {
    if (child.exitCode === null && child.signalCode === null) {
      const ended = new Promise((resolveExit) => child.once('exit', resolveExit));
      process.kill(child.pid, 'SIGTERM');
      const force = setTimeout(() => process.kill(child.pid, 'SIGKILL'), 5000);
      await ended;
      clearTimeout(force);
    }
    rmSync(dataDir, { recursive: true, force: true });
  };
  try {
    await waitFor(
      () => {
        if (child.exitCode !== null) throw new Error(`the community server ended: ${output}`);
        return accepts();
      },
      { what: 'the community server to listen', timeoutMs: 20000 },
    );
  } catch (failure) {
    await stop();
    throw failure;
  }
  return { stop };
}

async function accountsCall(op, body) {
  const response = await fetch(
    `${SERVER_URL}/identitytoolkit.googleapis.com/v1/accounts:${op}?key=${API_KEY}`,
    {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ ...body, returnSecureToken: true }),
    },
  );
  const json = await response.json();
  if (!response.ok) throw new Error(`accounts:${op} failed: ${JSON.stringify(json)}`);
  return json;
}

/** The member's own `users` document as the server holds it; null when it does not exist. */
async function readUserDocument(uid, idToken) {
  const response = await fetch(
    `${SERVER_URL}/v1/projects/${PROJECT}/databases/(default)/documents/users/${uid}`,
    { headers: { Authorization: `Bearer ${idToken}` } },
  );
  if (response.status === 404) return null;
  assert.ok(response.ok, `GET users/${uid}: ${response.status}`);
  return response.json();
}

// Page scripts. A shown element has a layout box and is not hidden by its styles.
const SHOWN = `
  const shown = (element) =>
    element !== null && element.getClientRects().length > 0 &&
    getComputedStyle(element).visibility !== 'hidden';
  const shellMenu = () => document.querySelector('nav[aria-label="Menu utama"]');`;

/** Which screen the page shows: "shell", "sign-in" or null while neither. */
const CURRENT_SCREEN = `${SHOWN}
  if (shown(shellMenu())) return 'shell';
  if (shown(document.querySelector('.sign-in-screen'))) return 'sign-in';
  return null;`;

/**
 * Records, in page time, when the form is submitted, when the shell's menu shows and when the
 * frame after that starts (requestAnimationFrame: the first frame that paints the shell).
 */
const WATCH_SIGN_IN = `${SHOWN}
  window.__signInTimes = {};
  document.addEventListener('submit', () => {
    window.__signInTimes.submitted ??= performance.now();
  }, true);
  const observer = new MutationObserver(() => {
    if (!shown(shellMenu())) return;
    observer.disconnect();
    window.__signInTimes.shellShown = performance.now();
    requestAnimationFrame(() => {
      window.__signInTimes.shellPainted = performance.now();
    });
  });
  observer.observe(document, { childList: true, subtree: true, attributes: true });`;

/** The page's wall clock at the start of its next frame. */
const NEXT_FRAME = `
  const done = arguments[arguments.length - 1];
  requestAnimationFrame(() => done(Date.now()));`;

const ms = (value) => `${value.toFixed(0)} ms`;

/** Finds the one element matching `selector` and returns its WebDriver reference. */
async function element(session, selector) {
  const found = await waitFor(
    () => session.command('POST', '/element', { using: 'css selector', value: selector }),
    { what: selector },
  );
  return found[ELEMENT];
}

async function typeInto(session, selector, text) {
  const id = await element(session, selector);
  await session.command('POST', `/element/${id}/clear`, {});
  await session.command('POST', `/element/${id}/value`, { text });
}

async function click(session, selector) {
  const id = await element(session, selector);
  await session.command('POST', `/element/${id}/click`, {});
}

const textOf = (session, selector) =>
  session.execute('return document.querySelector(arguments[0])?.textContent ?? null;', [selector]);

let profile;
let portal;
let driver;
let server;

before(async () => {
  server = await startCommunityServer();
  profile = makeProfile();
  portal = await startFakePortal(profile.env, 'none');
  driver = await Driver.start({ env: profile.env });
});

after(async () => {
  await driver?.stop();
  await portal?.stop();
  await profile?.remove();
  await server?.stop();
});

test('a member registers in the window, lands in the shell and is still signed in after a restart', async () => {
  const email = `desktop-${process.pid}-${Date.now().toString(36)}@contoh.test`;
  const password = 'rahasia-123';

  const first = await driver.newSession(HOST);
  const firstHost = hostProcessOf(driver);
  try {
    assert.equal(
      await waitFor(() => first.execute(CURRENT_SCREEN), { what: 'the sign-in screen', timeoutMs: 30000 }),
      'sign-in',
    );
    await click(first, '.sign-in-switch .sign-in-link');
    await waitFor(
      async () => ((await textOf(first, '.sign-in-lead')) === 'Buat akun untuk memulai.' ? true : undefined),
      { what: 'the registration form' },
    );
    await typeInto(first, '#sign-in-email', email);
    await typeInto(first, '#sign-in-password', password);
    await typeInto(first, '#sign-in-confirmation', password);
    assert.equal(await textOf(first, '.sign-in-submit'), 'Daftar Akun');

    await first.execute(WATCH_SIGN_IN);
    await click(first, '.sign-in-submit');
    const times = await waitFor(
      () =>
        first.execute(
          'return window.__signInTimes.shellPainted === undefined ? null : window.__signInTimes;',
        ),
      { what: 'the shell after registering', timeoutMs: 30000 },
    );
    assert.equal(await first.execute(CURRENT_SCREEN), 'shell');
    console.log(
      `sign-in to shell (registering): shell shown ${ms(times.shellShown - times.submitted)}, ` +
        `first frame with it ${ms(times.shellPainted - times.submitted)} after submitting`,
    );
  } finally {
    await first.closeWindow();
    await waitUntilEnded(firstHost);
    await first.delete();
  }

  // The account and its users document exist at the community server.
  const account = await accountsCall('signInWithPassword', { email, password });
  const userDocument = await waitFor(
    async () => {
      const document = await readUserDocument(account.localId, account.idToken);
      return document?.fields?.createdAt ? document : undefined;
    },
    { what: 'the users document' },
  );
  assert.deepEqual(userDocument.fields.email, { stringValue: email });

  // Started again with the same profile, the window restores the sign-in: it shows the shell and
  // never the sign-in screen on the way there.
  const started = Date.now();
  const second = await driver.newSession(HOST);
  try {
    assert.notEqual(hostProcessOf(driver), firstHost);
    const seen = new Set();
    await waitFor(
      async () => {
        const screen = await second.execute(CURRENT_SCREEN);
        if (screen) seen.add(screen);
        return screen === 'shell' ? true : undefined;
      },
      { what: 'the shell after restarting', timeoutMs: 30000, intervalMs: 10 },
    );
    const shownMs = Date.now() - started;
    // Polled every 10 ms, so a frame with the shell is unlikely to pass unseen before this one.
    const paintedMs = (await second.executeAsync(NEXT_FRAME)) - started;
    assert.deepEqual([...seen], ['shell']);
    console.log(
      'start to first shell paint (restored sign-in, host started through WebKitWebDriver): ' +
        `shell shown ${ms(shownMs)}, first frame with it ${ms(paintedMs)}`,
    );

    // The shell belongs to the registered member.
    await click(second, '.account-chip');
    assert.equal(
      await waitFor(() => textOf(second, '.profile-menu-email small'), { what: 'the profile menu' }),
      email,
    );
  } finally {
    await second.closeWindow();
    await second.delete();
  }
});
