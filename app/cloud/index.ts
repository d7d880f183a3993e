// The entry of the cloud layer: the services of the deployment this build was made for. The choice
// is fixed at build time, so the build carries only the chosen adapter (the local one never carries
// the Firestore SDK).

import { assessmentBaseUrlOf, deploymentOf, firebaseConfig, localServerUrl } from './config';
import type { CloudServices } from './types';

let loading: Promise<CloudServices> | null = null;

/** Connects to the cloud of this build's deployment, once; later calls get the same services. */
export function loadCloud(): Promise<CloudServices> {
  loading ??= connect();
  return loading;
}

async function connect(): Promise<CloudServices> {
  // Compared literally, so that the bundler drops the adapter that this build does not use.
  if (import.meta.env.VITE_DEPLOYMENT === 'firebase') {
    const { createFirebaseCloud } = await import('./firebase/adapter');
    return createFirebaseCloud({ config: firebaseConfig(import.meta.env) });
  }
  deploymentOf(import.meta.env);
  const { createLocalCloud } = await import('./local/adapter');
  return createLocalCloud({ serverUrl: localServerUrl(import.meta.env, window.location) });
}

/** The assessment service's base URL (no trailing slash), read when a request is built. */
export function assessmentBaseUrl(): string {
  return assessmentBaseUrlOf(import.meta.env, window.location);
}
