// The host's window under Xvfb: its configuration, the embedded page, zoom, the colour scheme,
// and how the process ends.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { after, before, describe, test } from 'node:test';
import {
  HOST,
  IDENTIFIER,
  closeWindow,
  hostProcessOf,
  hostWindow,
  makeProfile,
  startFakePortal,
  waitUntilEnded,
  xdotool,
} from './support.mjs';
import { Driver, waitFor } from './webdriver.mjs';

/** Runs the host directly (not through WebDriver) and collects its exit and standard error. */
function runHost(env, args = []) {
  const child = spawn(HOST, args, { env, stdio: ['ignore', 'ignore', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', (chunk) => {
    stderr += chunk;
  });
  const exit = new Promise((resolve) =>
    child.once('exit', (code, signal) => resolve({ code, signal, stderr })),
  );
  return { child, exit };
}

describe('the main window', () => {
  let profile;
  let portal;
  let driver;
  let session;

  before(async () => {
    profile = makeProfile();
    portal = await startFakePortal(profile.env, 'dark');
    driver = await Driver.start({ env: profile.env });
    session = await driver.newSession(HOST);
  });

  after(async () => {
    await session?.delete();
    await driver?.stop();
    await portal?.stop();
    await profile?.remove();
  });

  test('is 1180x740, titled Nusakerja, carries the identifier as its class and keeps 800x560 at least', async () => {
    assert.deepEqual(await session.windowRect(), { x: 0, y: 0, width: 1180, height: 740 });
    const window = await hostWindow();
    assert.equal(await xdotool('getwindowname', window), 'Nusakerja');
    const byClass = await xdotool('search', '--onlyvisible', '--class', IDENTIFIER);
    assert.ok(byClass.split('\n').includes(window), 'the window class is the identifier');

    const small = await session.setWindowRect({ width: 400, height: 300 });
    assert.deepEqual([small.width, small.height], [800, 560]);
    const large = await session.setWindowRect({ width: 1300, height: 900 });
    assert.deepEqual([large.width, large.height], [1300, 900]);
    await session.setWindowRect({ width: 1180, height: 740 });
  });

  test('shows the entry document from the embedded files', async () => {
    assert.equal(await session.url(), 'nusakerja://app/index.html');
    const page = await waitFor(
      () =>
        session.execute(`
          const root = document.getElementById('root');
          const painted = performance.getEntriesByType('paint').map((entry) => entry.name);
          if (!root || root.childElementCount === 0 || !painted.includes('first-contentful-paint')) {
            return undefined;
          }
          return {
            lang: document.documentElement.lang,
            text: root.innerText.length,
            sheets: document.styleSheets.length,
          };`),
      { what: 'the front end to draw into #root and paint' },
    );
    assert.equal(page.lang, 'en');
    assert.ok(page.text > 0, 'the root holds text');
    assert.ok(page.sheets >= 1, 'the stylesheet is applied');

    const answers = await session.executeAsync(`
      const done = arguments[arguments.length - 1];
      const probe = async (path) => {
        const response = await fetch(path);
        return [path, response.status, response.headers.get('content-type'), (await response.arrayBuffer()).byteLength];
      };
      Promise.all(['/app-icon.png', '/logo-komunitas.webp', '/index.html', '/missing.js'].map(probe))
        .then(done, (error) => done(String(error)));`);
    assert.deepEqual(
      answers.map(([path, status, type]) => [path, status, type]),
      [
        ['/app-icon.png', 200, 'image/png'],
        ['/logo-komunitas.webp', 200, 'image/webp'],
        ['/index.html', 200, 'text/html; charset=utf-8'],
        ['/missing.js', 404, 'text/plain; charset=utf-8'],
      ],
    );
    assert.ok(answers[0][3] > 1000, 'the icon has its bytes');
  });

  test('zooms with Ctrl and plus, minus, zero and with Ctrl and the mouse wheel', async () => {
    // Real key and wheel events through the X server: WebDriver's own key actions are delivered
    // inside WebKit and never pass the window's key handling.
    const window = await hostWindow();
    await xdotool('mousemove', '--window', window, '590', '370');
    await xdotool('windowfocus', '--sync', window);
    const width = () => session.execute('return document.documentElement.clientWidth');
    const widthAfter = async (...keys) => {
      const before = await width();
      await xdotool(...keys);
      return waitFor(
        async () => {
          const now = await width();
          return now !== before ? now : undefined;
        },
        { what: `the zoom to change after ${keys.join(' ')}`, timeoutMs: 5000 },
      );
    };

    const normal = await width();
    assert.equal(normal, 1180);
    const zoomedIn = await widthAfter('key', 'ctrl+plus');
    assert.ok(zoomedIn < normal, `Ctrl+plus zooms in (${zoomedIn} < ${normal})`);
    assert.equal(await widthAfter('key', 'ctrl+0'), normal);
    const zoomedOut = await widthAfter('key', 'ctrl+minus');
    assert.ok(zoomedOut > normal, `Ctrl+minus zooms out (${zoomedOut} > ${normal})`);
    assert.equal(await widthAfter('key', 'ctrl+0'), normal);
    const wheeledIn = await widthAfter('keydown', 'ctrl', 'click', '4', 'keyup', 'ctrl');
    assert.equal(wheeledIn, zoomedIn, 'Ctrl with the wheel up zooms in by one step');
    assert.equal(await widthAfter('keydown', 'ctrl', 'click', '5', 'keyup', 'ctrl'), normal);
  });

  test("follows the desktop's colour scheme at start and while running", async () => {
    const prefersDark = () => session.execute(`return matchMedia('(prefers-color-scheme: dark)').matches`);
    const becomes = (expected) =>
      waitFor(async () => ((await prefersDark()) === expected ? true : undefined), {
        what: `prefers-color-scheme dark to be ${expected}`,
        timeoutMs: 5000,
      });
    await becomes(true); // the portal said "dark" before the host started
    await portal.set('light');
    await becomes(false);
    await portal.set('dark');
    await becomes(true);
    await portal.set('none'); // no preference: GTK's own default, which is light here
    await becomes(false);
  });
});

describe('the end of the host', () => {
  let profile;
  let portal;

  before(async () => {
    profile = makeProfile();
    portal = await startFakePortal(profile.env, 'none');
  });

  after(async () => {
    await portal?.stop();
    await profile?.remove();
  });

  test('closing the window ends the process with status 0 and nothing logged', async () => {
    const { exit } = runHost(profile.env);
    const window = await Promise.race([
      hostWindow(),
      exit.then((result) => {
        throw new Error(`the host ended early: ${JSON.stringify(result)}`);
      }),
    ]);
    await closeWindow(window);
    assert.deepEqual(await exit, { code: 0, signal: null, stderr: '' });
  });

  test('closing the automation session closes the window', async () => {
    const driver = await Driver.start({ env: profile.env });
    try {
      const session = await driver.newSession(HOST);
      const host = hostProcessOf(driver);
      await session.delete();
      await waitUntilEnded(host);
    } finally {
      await driver.stop();
    }
  });

  test('a host started without --automation cannot be controlled by WebDriver', async () => {
    const driver = await Driver.start({ env: profile.env });
    try {
      await assert.rejects(driver.newSession(HOST, [], AbortSignal.timeout(8000)));
      // The host itself started and shows its window; only the automation session was refused.
      const host = hostProcessOf(driver);
      await hostWindow();
      process.kill(host, 'SIGTERM');
      await waitUntilEnded(host);
    } finally {
      await driver.stop();
    }
  });

  test('without a display the host exits with status 101 and one line on standard error', async () => {
    const env = { ...profile.env };
    delete env.DISPLAY;
    delete env.WAYLAND_DISPLAY;
    const { exit } = runHost(env);
    const { code, stderr } = await exit;
    assert.equal(code, 101);
    assert.match(stderr, /^nusakerja: [^\n]+\n$/);
  });

  test('an unknown argument is refused the same way', async () => {
    const { code, stderr } = await runHost(profile.env, ['--inspect']).exit;
    assert.equal(code, 101);
    assert.equal(stderr, 'nusakerja: unknown argument: --inspect\n');
  });
});
