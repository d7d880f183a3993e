// A minimal W3C WebDriver client for WebKitWebDriver, which starts the desktop host with
// `--automation` and drives its main window.
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { setTimeout as delay } from 'node:timers/promises';

export const KEYS = { control: '\uE009', shift: '\uE008' };

/** A free TCP port on the loopback interface. */
export function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.unref();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

/**
 * Polls `probe` until it returns a value other than undefined or null (a page script's
 * `undefined` arrives as null), or fails after `timeoutMs`.
 */
export async function waitFor(probe, { timeoutMs = 10000, intervalMs = 100, what = 'condition' } = {}) {
  const deadline = Date.now() + timeoutMs;
  let lastError;
  for (;;) {
    try {
      const value = await probe();
      if (value !== undefined && value !== null) return value;
    } catch (error) {
      lastError = error;
    }
    if (Date.now() > deadline) {
      throw new Error(`timed out waiting for ${what}${lastError ? `: ${lastError.message}` : ''}`);
    }
    await delay(intervalMs);
  }
}

class WebDriverError extends Error {
  constructor(method, path, status, value) {
    super(`${method} ${path} answered ${status}: ${value?.error ?? ''} ${value?.message ?? ''}`);
    this.error = value?.error;
  }
}

/** A running WebKitWebDriver process with its environment (the host inherits it). */
export class Driver {
  static async start({ env, driverBinary = '/usr/bin/WebKitWebDriver' }) {
    const port = await freePort();
    const child = spawn(driverBinary, [`--port=${port}`], {
      env,
      stdio: ['ignore', 'ignore', 'pipe'],
    });
    let output = '';
    child.stderr.on('data', (chunk) => {
      output += chunk;
    });
    const driver = new Driver(child, `http://127.0.0.1:${port}`, () => output);
    await waitFor(
      async () => {
        if (child.exitCode !== null) throw new Error(`WebKitWebDriver ended: ${output}`);
        const status = await driver.request('GET', '/status');
        return status.ready ? true : undefined;
      },
      { what: 'WebKitWebDriver to listen' },
    );
    return driver;
  }

  constructor(child, baseUrl, output) {
    this.child = child;
    this.baseUrl = baseUrl;
    this.output = output;
  }

  async request(method, path, body, signal) {
    const response = await fetch(this.baseUrl + path, {
      method,
      signal,
      headers: body === undefined ? {} : { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const text = await response.text();
    const value = text ? JSON.parse(text).value : null;
    if (!response.ok) throw new WebDriverError(method, path, response.status, value);
    return value;
  }

  /**
   * Starts the host through the driver and returns the session driving its main window. The
   * driver waits for a host that refuses automation until `signal` aborts.
   */
  async newSession(hostBinary, args = ['--automation'], signal = undefined) {
    const capabilities = {
      alwaysMatch: { 'webkitgtk:browserOptions': { binary: hostBinary, args } },
    };
    const value = await this.request('POST', '/session', { capabilities }, signal);
    return new Session(this, value.sessionId);
  }

  async stop() {
    if (this.child.exitCode !== null || this.child.signalCode !== null) return;
    const ended = new Promise((resolve) => this.child.once('exit', resolve));
    this.child.kill('SIGTERM');
    await ended;
  }
}

export class Session {
  constructor(driver, id) {
    this.driver = driver;
    this.id = id;
  }

  command(method, path, body) {
    return this.driver.request(method, `/session/${this.id}${path}`, body);
  }

  /** Runs a script in the page; `args` are passed as `arguments`. */
  execute(script, args = []) {
    return this.command('POST', '/execute/sync', { script, args });
  }

  /** Runs a script whose last argument is the callback that delivers its result. */
  executeAsync(script, args = []) {
    return this.command('POST', '/execute/async', { script, args });
  }

  title() {
    return this.command('GET', '/title');
  }

  url() {
    return this.command('GET', '/url');
  }

  windowRect() {
    return this.command('GET', '/window/rect');
  }

  setWindowRect(rect) {
    return this.command('POST', '/window/rect', rect);
  }

  setTimeouts(timeouts) {
    return this.command('POST', '/timeouts', timeouts);
  }

  /** Presses the keys together (in order), then releases them in reverse order. */
  pressKeys(...keys) {
    const actions = [
      ...keys.map((value) => ({ type: 'keyDown', value })),
      ...[...keys].reverse().map((value) => ({ type: 'keyUp', value })),
    ];
    return this.command('POST', '/actions', {
      actions: [{ type: 'key', id: 'keyboard', actions }],
    });
  }

  /** Closes the main window, which ends the host. */
  async closeWindow() {
    try {
      await this.command('DELETE', '/window');
    } catch (error) {
      // The host may end before the driver answers.
      if (error.error !== 'no such window' && error.error !== 'unknown error') throw error;
    }
  }

  async delete() {
    try {
      await this.command('DELETE', '');
    } catch {
      // The session ended with its window.
    }
  }
}
