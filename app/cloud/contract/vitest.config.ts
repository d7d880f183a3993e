// The cloud contract suites: run by scripts/tests.d/cloud-contract.sh, not by the default `vitest run`,
// because they need a community server (or Firebase emulators). jsdom provides WebSocket.
import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vitest/config';

export default defineConfig({
  root: fileURLToPath(new URL('../../..', import.meta.url)),
  test: {
    include: ['app/cloud/contract/*.contract.ts'],
    environment: 'jsdom',
    testTimeout: 30_000,
    hookTimeout: 60_000,
    fileParallelism: false,
  },
});
