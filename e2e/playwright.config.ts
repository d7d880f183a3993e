import { defineConfig } from '@playwright/test';
import chromiumLaunch from './chromium-launch.json' with { type: 'json' };

// End-to-end suites of the front end in headless Debian Chromium, each worker against its own
// community server (see fixtures/server.ts). The desktop host and server-only suites have their own
// runners and are left out here.
export default defineConfig({
  testDir: '.',
  testMatch: '**/*.spec.ts',
  testIgnore: ['desktop/**', 'server/**', 'auth-sdk/**'],
  outputDir: '../test-results/e2e',
  timeout: 60_000,
  expect: { timeout: 10_000 },
  fullyParallel: false,
  workers: 2,
  retries: 0,
  forbidOnly: true,
  reporter: [['list'], ['html', { open: 'never', outputFolder: '../playwright-report' }]],
  use: {
    browserName: 'chromium',
    headless: true,
    viewport: { width: 1280, height: 860 },
    locale: 'id-ID',
    timezoneId: 'Asia/Jakarta',
    serviceWorkers: 'block',
    trace: 'retain-on-failure',
    screenshot: 'only-on-failure',
    // Debian's Chromium, kept off the network; Playwright gives every launch a fresh temporary profile.
    launchOptions: chromiumLaunch,
  },
});
