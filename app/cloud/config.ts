// Reading the build-time deployment settings. Pure functions over the settings and the page's
// address, so that every rule can be checked without a build.

export type Deployment = 'local' | 'firebase';

export interface DeploymentEnv {
  readonly VITE_DEPLOYMENT?: string;
  readonly VITE_LOCAL_SERVER_URL?: string;
  readonly VITE_ASSESSMENT_BASE_URL?: string;
  readonly VITE_FIREBASE_API_KEY?: string;
  readonly VITE_FIREBASE_AUTH_DOMAIN?: string;
  readonly VITE_FIREBASE_PROJECT_ID?: string;
  readonly VITE_FIREBASE_STORAGE_BUCKET?: string;
  readonly VITE_FIREBASE_MESSAGING_SENDER_ID?: string;
  readonly VITE_FIREBASE_APP_ID?: string;
  readonly VITE_FIREBASE_MEASUREMENT_ID?: string;
}

/** The page's own address, as far as choosing a server needs it. */
export interface PageAddress {
  protocol: string;
  origin: string;
}

/** The web configuration of a Firebase project, as `initializeApp` takes it. */
export interface FirebaseWebConfig {
  apiKey: string;
  projectId: string;
  authDomain?: string;
  storageBucket?: string;
  messagingSenderId?: string;
  appId?: string;
  measurementId?: string;
}

/** Where the community server listens when nothing else says so (the desktop window's case). */
export const DEFAULT_LOCAL_SERVER_URL = 'http://127.0.0.1:8790';

const setting = (value: string | undefined): string => (value ?? '').trim();

export function deploymentOf(env: DeploymentEnv): Deployment {
  const value = setting(env.VITE_DEPLOYMENT);
  if (value === '' || value === 'local') return 'local';
  if (value === 'firebase') return 'firebase';
  throw new Error(`VITE_DEPLOYMENT tidak dikenal: "${value}" (pilih "local" atau "firebase")`);
}

function httpOrigin(name: string, value: string): string {
  let url: URL;
  try {
    url = new URL(value);
  } catch {
    throw new Error(`${name} bukan alamat yang sah: "${value}"`);
  }
  if (url.protocol !== 'http:' && url.protocol !== 'https:') {
    throw new Error(`${name} harus beralamat http:// atau https://: "${value}"`);
  }
  return url.origin;
}

/**
 * The community server's origin: the configured one; else, for a page served over http(s) (browser
 * mode, where the server serves the front end itself), the page's own origin; else (the desktop
 * window's private origin) the default loopback address.
 */
export function localServerUrl(env: DeploymentEnv, page: PageAddress): string {
  const configured = setting(env.VITE_LOCAL_SERVER_URL);
  if (configured) return httpOrigin('VITE_LOCAL_SERVER_URL', configured);
  if (page.protocol === 'http:' || page.protocol === 'https:') return page.origin;
  return DEFAULT_LOCAL_SERVER_URL;
}

export function firebaseConfig(env: DeploymentEnv): FirebaseWebConfig {
  const apiKey = setting(env.VITE_FIREBASE_API_KEY);
  const projectId = setting(env.VITE_FIREBASE_PROJECT_ID);
  const missing = [
    ...(apiKey ? [] : ['VITE_FIREBASE_API_KEY']),
    ...(projectId ? [] : ['VITE_FIREBASE_PROJECT_ID']),
  ];
  if (missing.length > 0) {
    throw new Error(`Konfigurasi Firebase belum lengkap: ${missing.join(', ')}`);
  }
  const optional = {
    authDomain: setting(env.VITE_FIREBASE_AUTH_DOMAIN),
    storageBucket: setting(env.VITE_FIREBASE_STORAGE_BUCKET),
    messagingSenderId: setting(env.VITE_FIREBASE_MESSAGING_SENDER_ID),
    appId: setting(env.VITE_FIREBASE_APP_ID),
    measurementId: setting(env.VITE_FIREBASE_MEASUREMENT_ID),
  };
  const config: FirebaseWebConfig = { apiKey, projectId };
  for (const [key, value] of Object.entries(optional) as [keyof typeof optional, string][]) {
    if (value) config[key] = value;
  }
  return config;
}

/**
 * The assessment service's base URL, without a trailing slash: the configured one; for the local
 * deployment the community server's `/assessment` when none is configured. A Firebase deployment
 * must configure it.
 */
export function assessmentBaseUrlOf(env: DeploymentEnv, page: PageAddress): string {
  const configured = setting(env.VITE_ASSESSMENT_BASE_URL);
  if (configured) {
    httpOrigin('VITE_ASSESSMENT_BASE_URL', configured);
    return configured.replace(/\/+$/, '');
  }
  if (deploymentOf(env) === 'firebase') {
    throw new Error('VITE_ASSESSMENT_BASE_URL belum diatur untuk deployment firebase');
  }
  return `${localServerUrl(env, page)}/assessment`;
}
