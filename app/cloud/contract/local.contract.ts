// The cloud contract against the local adapter and a real community server, started here on a free
// loopback port with a fresh data directory holding fixture.json.

import { spawn, spawnSync, type ChildProcess } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdtemp, rm } from 'node:fs/promises';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { createLocalCloud } from '../local/adapter';
import { describeCloudContract, type ContractBackend } from './contract';

const SERVER = resolve(process.env.NUSAKERJA_SERVER ?? 'build/server/nusakerja-server');
const FIXTURE = resolve('app/cloud/contract/fixture.json');

function freePort(): Promise<number> {
  return new Promise((done, fail) => {
    const probe = createServer();
    probe.once('error', fail);
    probe.listen(0, '127.0.0.1', () => {
      const address = probe.address();
      probe.close(() =>
        typeof address === 'object' && address ? done(address.port) : fail(new Error('no port')),
      );
    });
  });
}

async function waitUntilReady(url: string, server: ChildProcess): Promise<void> {
  const deadline = Date.now() + 20_000;
  while (Date.now() < deadline) {
    if (server.exitCode !== null) throw new Error(`nusakerja-server ended with code ${server.exitCode}`);
    try {
      if ((await fetch(`${url}/`)).ok) return;
    } catch {
      // not listening yet
    }
    await new Promise((wait) => setTimeout(wait, 50));
  }
  throw new Error('nusakerja-server did not answer within 20 s');
}

/** Ends the server: SIGTERM, and SIGKILL when it has not ended within 5 s (or at once with `crash`). */
function stopped(server: ChildProcess, crash = false): Promise<void> {
  if (server.exitCode !== null || server.signalCode !== null) return Promise.resolve();
  return new Promise((done) => {
    const kill = setTimeout(() => server.kill('SIGKILL'), crash ? 0 : 5_000);
    server.once('exit', () => {
      clearTimeout(kill);
      done();
    });
    if (!crash) server.kill('SIGTERM');
  });
}

async function startLocalBackend(): Promise<ContractBackend> {
  const data = await mkdtemp(join(tmpdir(), 'nusakerja-contract-'));
  const imported = spawnSync(SERVER, ['import', '--data', data, FIXTURE], { encoding: 'utf8' });
  if (imported.status !== 0) throw new Error(`import failed: ${imported.stderr || imported.stdout}`);
  const port = await freePort();
  const url = `http://127.0.0.1:${port}`;
  // The test page's origin (jsdom) must be allowed to open the listen WebSocket.
  const args = [
    'serve',
    '--listen',
    `127.0.0.1:${port}`,
    '--data',
    data,
    '--allow-origin',
    window.location.origin,
  ];
  let output = '';
  const start = async () => {
    const server = spawn(SERVER, args, { stdio: ['ignore', 'pipe', 'pipe'] });
    server.stdout?.on('data', (chunk: Buffer) => (output += chunk.toString()));
    server.stderr?.on('data', (chunk: Buffer) => (output += chunk.toString()));
    try {
      await waitUntilReady(url, server);
    } catch (error) {
      await stopped(server);
      throw new Error(`${(error as Error).message}\n${output}`, { cause: error });
    }
    return server;
  };
  let server = await start();
  let instances = 0;
  return {
    newCloud: () =>
      createLocalCloud({ serverUrl: url, appName: `kontrak-${++instances}`, persistence: 'memory' }),
    async restart() {
      // Killed as a crash would end it: the clients see their connection drop without a goodbye.
      await stopped(server, true);
      server = await start();
    },
    async stop() {
      await stopped(server);
      await rm(data, { recursive: true, force: true });
    },
  };
}

describeCloudContract('local adapter + community server', existsSync(SERVER) ? startLocalBackend : null);
