// The page's storage outlives the host: values written to localStorage and IndexedDB in one run
// are read back after the window was closed and the host started again.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { after, before, test } from 'node:test';
import { HOST, hostProcessOf, makeProfile, startFakePortal, waitUntilEnded } from './support.mjs';
import { Driver } from './webdriver.mjs';

const WRITE = `
  const done = arguments[arguments.length - 1];
  localStorage.setItem('saved_jobs_u1', '["lowongan-7"]');
  const open = indexedDB.open('nusakerja-probe', 1);
  open.onupgradeneeded = () => open.result.createObjectStore('records');
  open.onerror = () => done('cannot open: ' + open.error);
  open.onsuccess = () => {
    const transaction = open.result.transaction('records', 'readwrite');
    transaction.objectStore('records').put({ uid: 'u1', token: 'sesi-1' }, 'session');
    transaction.oncomplete = () => { open.result.close(); done('written'); };
    transaction.onerror = () => done('cannot write: ' + transaction.error);
  };`;

const READ = `
  const done = arguments[arguments.length - 1];
  const local = localStorage.getItem('saved_jobs_u1');
  const open = indexedDB.open('nusakerja-probe', 1);
  open.onupgradeneeded = () => open.result.createObjectStore('records');
  open.onerror = () => done({ local, indexed: 'cannot open' });
  open.onsuccess = () => {
    const request = open.result.transaction('records').objectStore('records').get('session');
    request.onsuccess = () => done({ local, indexed: request.result ?? null });
    request.onerror = () => done({ local, indexed: 'cannot read' });
  };`;

let profile;
let portal;
let driver;

before(async () => {
  profile = makeProfile();
  portal = await startFakePortal(profile.env, 'none');
  driver = await Driver.start({ env: profile.env });
});

after(async () => {
  await driver?.stop();
  await portal?.stop();
  await profile?.remove();
});

test('localStorage and IndexedDB survive closing and restarting the host', async () => {
  const first = await driver.newSession(HOST);
  assert.deepEqual(await first.executeAsync(READ), { local: null, indexed: null });
  assert.equal(await first.executeAsync(WRITE), 'written');
  const firstHost = hostProcessOf(driver);
  await first.closeWindow();
  await waitUntilEnded(firstHost);
  await first.delete();

  // The data lives in the fixed folder named by the identifier under the XDG data home.
  assert.ok(existsSync(profile.dataFolder), `${profile.dataFolder} exists`);

  const second = await driver.newSession(HOST);
  try {
    assert.notEqual(hostProcessOf(driver), firstHost);
    assert.deepEqual(await second.executeAsync(READ), {
      local: '["lowongan-7"]',
      indexed: { uid: 'u1', token: 'sesi-1' },
    });
  } finally {
    await second.closeWindow();
    await second.delete();
  }
});
