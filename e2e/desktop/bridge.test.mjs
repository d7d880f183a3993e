// The page's bridge to the host (the open-URL command), what the page may reach, and where it may
// go: only the app's own origin gets the bridge, navigation stays on it, and loopback HTTP and
// WebSocket connections to the community server are not blocked as mixed content.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { APP_ORIGIN, HOST, makeProfile, startFakePortal, startLoopbackServer } from './support.mjs';
import { Driver, waitFor } from './webdriver.mjs';

// Sends the open-URL command as the bridge module does and reports the answer.
const OPEN_URL = `
  const [args, done] = arguments;
  window.HostBridge.invoke('openUrl', args).then(
    (value) => done({ ok: true, value: value === undefined ? 'undefined' : value }),
    (error) => done({ ok: false, type: typeof error, error }),
  );`;

describe('the bridge and the page', () => {
  let profile;
  let portal;
  let server;
  let driver;
  let session;

  before(async () => {
    profile = makeProfile();
    portal = await startFakePortal(profile.env, 'none');
    server = await startLoopbackServer();
    driver = await Driver.start({ env: profile.env });
    session = await driver.newSession(HOST);
    await session.setTimeouts({ script: 15000 });
  });

  after(async () => {
    await session?.delete();
    await driver?.stop();
    await server?.close();
    await portal?.stop();
    await profile?.remove();
  });

  test('an https address reaches the default handler and the page gets success', async () => {
    const url = 'https://nusakerja.id/lowongan?id=7&ref=app#detail';
    assert.deepEqual(await session.executeAsync(OPEN_URL, [{ url }]), {
      ok: true,
      value: 'undefined',
    });
    const opened = await waitFor(() => (profile.openedUrls().length > 0 ? profile.openedUrls() : undefined), {
      what: 'the test handler to record the address',
    });
    assert.deepEqual(opened, [url]);
  });

  test('addresses outside the scope and a chosen program are refused with an error text', async () => {
    const before = profile.openedUrls().length;
    for (const args of [
      { url: 'file:///etc/passwd' },
      { url: 'javascript:alert(1)' },
      { url: 'https:///no-host' },
      { url: 'https://nusakerja.id/', with: 'firefox' },
    ]) {
      const answer = await session.executeAsync(OPEN_URL, [args]);
      assert.equal(answer.ok, false, JSON.stringify(args));
      assert.equal(answer.type, 'string', 'failures arrive as plain texts');
      assert.ok(answer.error.length > 0);
    }
    assert.equal(profile.openedUrls().length, before, 'nothing was handed over');
  });

  test('the bridge object exists before the page scripts; its channel is not in the page world', async () => {
    const seen = await session.execute(`
      return {
        bridge: typeof window.HostBridge,
        invoke: typeof window.HostBridge?.invoke,
        channel: typeof window.webkit?.messageHandlers?.nusakerjaHost,
      };`);
    assert.deepEqual(seen, { bridge: 'object', invoke: 'function', channel: 'undefined' });
    // Reloading proves the object is injected before the page's scripts, in every new document.
    await session.execute('location.reload()');
    await waitFor(() =>
      session.execute(`return document.readyState === 'complete' ? typeof window.HostBridge : undefined`),
    ).then((type) => assert.equal(type, 'object'));
  });

  test('frames get no bridge, navigation away is refused and no new window opens', async () => {
    const frame = await session.executeAsync(`
      const done = arguments[arguments.length - 1];
      const frame = document.createElement('iframe');
      frame.srcdoc = '<p>frame</p>';
      frame.onload = () => { done(typeof frame.contentWindow.HostBridge); frame.remove(); };
      document.body.append(frame);`);
    assert.equal(frame, 'undefined');

    assert.equal(await session.execute(`return window.open('${server.url}/popup') === null`), true);
    await session.execute(`location.href = '${server.url}/navigate'`);
    await new Promise((resolve) => setTimeout(resolve, 1000));
    assert.equal(await session.url(), `${APP_ORIGIN}/index.html`);
    const visits = server.requests.filter((request) => /popup|navigate/.test(request.url));
    assert.deepEqual(visits, [], 'the server saw neither the popup nor the navigation');
  });

  test('loopback http and WebSocket connections from the app origin are not mixed content', async () => {
    const result = await session.executeAsync(
      `
      const [base, wsBase, done] = arguments;
      (async () => {
        const response = await fetch(base + '/probe', { mode: 'cors' });
        const body = await response.json();
        const greeting = await new Promise((resolve, reject) => {
          const socket = new WebSocket(wsBase + '/live');
          socket.onmessage = (event) => { resolve(event.data); socket.close(); };
          socket.onerror = () => reject(new Error('WebSocket failed'));
        });
        return { status: response.status, body, greeting, secure: window.isSecureContext };
      })().then(done, (error) => done({ error: String(error) }));`,
      [server.url, server.wsUrl],
    );
    assert.deepEqual(result, {
      status: 200,
      body: { path: '/probe', origin: APP_ORIGIN },
      greeting: 'hello',
      secure: true,
    });
    assert.ok(server.requests.some((r) => r.method === 'UPGRADE' && r.origin === APP_ORIGIN));
  });
});
