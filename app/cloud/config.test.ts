import { describe, expect, it } from 'vitest';
import {
  DEFAULT_LOCAL_SERVER_URL,
  assessmentBaseUrlOf,
  deploymentOf,
  firebaseConfig,
  localServerUrl,
  type DeploymentEnv,
  type PageAddress,
} from './config';

const desktop: PageAddress = { protocol: 'nusakerja:', origin: 'null' };
const browser: PageAddress = { protocol: 'http:', origin: 'http://192.168.1.5:8790' };

describe('deploymentOf', () => {
  it.each([
    [undefined, 'local'],
    ['', 'local'],
    [' local ', 'local'],
    ['firebase', 'firebase'],
  ])('reads %j as %s', (value, expected) => {
    expect(deploymentOf({ VITE_DEPLOYMENT: value })).toBe(expected);
  });

  it('refuses an unknown deployment instead of guessing', () => {
    expect(() => deploymentOf({ VITE_DEPLOYMENT: 'firbase' })).toThrow(
      'VITE_DEPLOYMENT tidak dikenal: "firbase"',
    );
  });
});

describe('localServerUrl', () => {
  it.each<[string, DeploymentEnv, PageAddress, string]>([
    [
      'the configured origin wins',
      { VITE_LOCAL_SERVER_URL: 'http://10.0.0.2:9000/' },
      browser,
      'http://10.0.0.2:9000',
    ],
    [
      'a configured path is dropped',
      { VITE_LOCAL_SERVER_URL: 'https://kerja.example/api' },
      desktop,
      'https://kerja.example',
    ],
    ['a page served over http uses its own origin', {}, browser, 'http://192.168.1.5:8790'],
    [
      'a page served over https uses its own origin',
      {},
      { protocol: 'https:', origin: 'https://a.example' },
      'https://a.example',
    ],
    ['the desktop origin uses the loopback default', {}, desktop, DEFAULT_LOCAL_SERVER_URL],
    ['a blank setting counts as unset', { VITE_LOCAL_SERVER_URL: '  ' }, desktop, DEFAULT_LOCAL_SERVER_URL],
  ])('%s', (_, env, page, expected) => {
    expect(localServerUrl(env, page)).toBe(expected);
  });

  it.each(['127.0.0.1:8790', 'ws://127.0.0.1:8790', 'file:///srv'])('refuses %s', (value) => {
    expect(() => localServerUrl({ VITE_LOCAL_SERVER_URL: value }, desktop)).toThrow('VITE_LOCAL_SERVER_URL');
  });
});

describe('firebaseConfig', () => {
  it('takes the set values and leaves out the empty ones', () => {
    expect(
      firebaseConfig({
        VITE_FIREBASE_API_KEY: 'key',
        VITE_FIREBASE_PROJECT_ID: 'nusakerja-prod',
        VITE_FIREBASE_APP_ID: ' 1:2:web:3 ',
        VITE_FIREBASE_AUTH_DOMAIN: '',
      }),
    ).toEqual({ apiKey: 'key', projectId: 'nusakerja-prod', appId: '1:2:web:3' });
  });

  it('names every missing required setting', () => {
    expect(() => firebaseConfig({ VITE_FIREBASE_APP_ID: 'x' })).toThrow(
      'Konfigurasi Firebase belum lengkap: VITE_FIREBASE_API_KEY, VITE_FIREBASE_PROJECT_ID',
    );
  });
});

describe('assessmentBaseUrlOf', () => {
  it.each<[string, DeploymentEnv, PageAddress, string]>([
    ['local default on the desktop', {}, desktop, 'http://127.0.0.1:8790/assessment'],
    ['local default in browser mode', {}, browser, 'http://192.168.1.5:8790/assessment'],
    [
      'configured, trailing slashes dropped',
      { VITE_DEPLOYMENT: 'firebase', VITE_ASSESSMENT_BASE_URL: 'https://ujian.example/v1//' },
      desktop,
      'https://ujian.example/v1',
    ],
  ])('%s', (_, env, page, expected) => {
    expect(assessmentBaseUrlOf(env, page)).toBe(expected);
  });

  it('must be configured for a firebase deployment', () => {
    expect(() => assessmentBaseUrlOf({ VITE_DEPLOYMENT: 'firebase' }, desktop)).toThrow(
      'VITE_ASSESSMENT_BASE_URL belum diatur',
    );
  });

  it('refuses a configured value that is no http(s) address', () => {
    expect(() => assessmentBaseUrlOf({ VITE_ASSESSMENT_BASE_URL: 'ujian.example' }, desktop)).toThrow(
      'VITE_ASSESSMENT_BASE_URL bukan alamat yang sah',
    );
  });
});
