// Measures the desktop host under Xvfb (run by scripts/bench.d/host.sh inside
// headless-session.sh, with Xvfb writing its screen to FRAMEBUFFER_DIR):
// - start to first paint: from starting the process (no automation) to the first frame on screen
//   that shows page content (text or pictures), read from the live framebuffer; cold (a fresh
//   profile, so WebKit also builds its caches) and with a profile used before;
// - idle memory: resident memory of the host and its WebKit processes, a few seconds after start.
// Prints figures only; no thresholds.
import { spawn } from 'node:child_process';
import { closeSync, openSync, readFileSync, readSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { setTimeout as delay } from 'node:timers/promises';
import { HOST, closeWindow, hostWindow, makeProfile } from './support.mjs';

const RUNS = Number(process.env.BENCH_RUNS ?? 5);
const IDLE_SECONDS = 5;
const WINDOW = { width: 1180, height: 740 }; // placed at 0,0: there is no window manager

// Every STEP-th row and column of the window area is looked at: enough to see text and pictures,
// little enough that polling does not slow the host down.
const STEP = 8;

/** Reads a sparse grid of the window area's pixels from Xvfb's XWD framebuffer file. */
function framebufferReader(file) {
  const fd = openSync(file, 'r');
  const header = Buffer.alloc(100);
  readSync(fd, header, 0, 100, 0);
  const headerSize = header.readUInt32BE(0);
  const bitsPerPixel = header.readUInt32BE(44);
  const bytesPerLine = header.readUInt32BE(48);
  const colours = header.readUInt32BE(76);
  if (bitsPerPixel !== 32) throw new Error(`framebuffer has ${bitsPerPixel} bits per pixel`);
  const pixels = headerSize + colours * 12;
  const row = Buffer.alloc(WINDOW.width * 4);
  return {
    /** The distinct colours of the grid, counted up to `limit`. */
    countColours(limit) {
      const seen = new Set();
      for (let y = 0; y < WINDOW.height; y += STEP) {
        readSync(fd, row, 0, row.length, pixels + y * bytesPerLine);
        for (let x = 0; x < WINDOW.width; x += STEP) {
          seen.add(row.readUInt32LE(x * 4) & 0xffffff);
          if (seen.size >= limit) return seen.size;
        }
      }
      return seen.size;
    },
    close() {
      closeSync(fd);
    },
  };
}

/**
 * True once the window area shows page content: text or pictures give many distinct colours
 * (antialiasing, images), while an empty screen, a blank window background or a blank web view
 * give one or two.
 */
const contentPainted = (framebuffer) => framebuffer.countColours(24) >= 24;

function descendants(pid) {
  const children = [];
  for (const task of readdirSync(`/proc/${pid}/task`)) {
    const text = readFileSync(`/proc/${pid}/task/${task}/children`, 'utf8').trim();
    if (text) children.push(...text.split(/\s+/).map(Number));
  }
  return children.flatMap((child) => [child, ...descendants(child)]);
}

function memoryOf(pid) {
  const status = readFileSync(`/proc/${pid}/status`, 'utf8');
  const name = status.match(/^Name:\s+(.*)$/m)?.[1] ?? String(pid);
  const rss = Number(status.match(/^VmRSS:\s+(\d+) kB$/m)?.[1] ?? 0);
  let pss = 0;
  try {
    pss = Number(readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8').match(/^Pss:\s+(\d+) kB$/m)?.[1]);
  } catch {
    // smaps_rollup may be unreadable; RSS still counts.
  }
  return { name, rss, pss };
}

/** Starts the host once with `profile`: time to first paint and memory when idle. */
async function measureOnce(framebuffer, profile) {
  const started = process.hrtime.bigint();
  const host = spawn(HOST, [], { env: profile.env, stdio: 'ignore' });
  const exited = new Promise((resolve) => host.once('exit', resolve));
  let paintMs;
  while (paintMs === undefined) {
    if (host.exitCode !== null) throw new Error(`the host ended with ${host.exitCode}`);
    if (contentPainted(framebuffer)) {
      paintMs = Number(process.hrtime.bigint() - started) / 1e6;
    } else {
      await delay(5);
    }
    if (Number(process.hrtime.bigint() - started) > 60e9) throw new Error('no paint in 60 s');
  }
  await delay(IDLE_SECONDS * 1000);
  const processes = [host.pid, ...descendants(host.pid)].map(memoryOf);
  await closeWindow(await hostWindow());
  await exited;
  return { paintMs, processes };
}

/** `RUNS` starts, each with a fresh profile (`fresh`) or all with one profile used before. */
async function measureRuns(framebuffer, fresh) {
  const shared = fresh ? undefined : makeProfile();
  try {
    if (shared) await measureOnce(framebuffer, shared); // fills the profile's data and caches
    const results = [];
    for (let run = 0; run < RUNS; run += 1) {
      const profile = shared ?? makeProfile();
      try {
        results.push(await measureOnce(framebuffer, profile));
      } finally {
        if (!shared) await profile.remove();
      }
    }
    return results;
  } finally {
    await shared?.remove();
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const mib = (kib) => `${(kib / 1024).toFixed(1)} MiB`;

const framebuffer = framebufferReader(join(process.env.FRAMEBUFFER_DIR, 'Xvfb_screen0'));
const cold = await measureRuns(framebuffer, true);
const warm = await measureRuns(framebuffer, false);
framebuffer.close();

for (const [label, results] of [
  ['cold start to first paint (fresh profile)', cold],
  ['start to first paint (profile used before)', warm],
]) {
  const paints = results.map((result) => result.paintMs);
  console.log(
    `${label}, ${RUNS} runs: median ${median(paints).toFixed(0)} ms, ` +
      `min ${Math.min(...paints).toFixed(0)} ms, max ${Math.max(...paints).toFixed(0)} ms`,
  );
}
const last = warm[warm.length - 1].processes;
const rss = last.reduce((sum, entry) => sum + entry.rss, 0);
const pss = last.reduce((sum, entry) => sum + entry.pss, 0);
console.log(`idle memory after ${IDLE_SECONDS} s: RSS ${mib(rss)} in total (PSS ${mib(pss)})`);
for (const entry of last) {
  console.log(`  ${entry.name.padEnd(16)} RSS ${mib(entry.rss).padStart(10)}  PSS ${mib(entry.pss)}`);
}
