// The cloud contract against the Firebase adapter, when Firebase emulators are configured:
// FIREBASE_CONTRACT_CONFIG='{"projectId":"demo-nusakerja","authEmulatorUrl":"http://127.0.0.1:9099",
// "firestoreEmulator":"127.0.0.1:8080"}'. The Firestore emulator must run the community's access
// rules; fixture.json is written into it through the emulator's owner access. Skipped otherwise.

import { createFirebaseCloud } from '../firebase/adapter';
import { describeCloudContract, type ContractBackend } from './contract';
import fixture from './fixture.json';

interface EmulatorSettings {
  projectId: string;
  apiKey?: string;
  authEmulatorUrl: string;
  firestoreEmulator: string;
}

function settings(): EmulatorSettings | null {
  const text = process.env.FIREBASE_CONTRACT_CONFIG;
  if (!text) return null;
  const parsed = JSON.parse(text) as Partial<EmulatorSettings>;
  if (!parsed.projectId || !parsed.authEmulatorUrl || !parsed.firestoreEmulator) {
    throw new Error('FIREBASE_CONTRACT_CONFIG needs projectId, authEmulatorUrl and firestoreEmulator');
  }
  return parsed as EmulatorSettings;
}

async function startFirebaseBackend(config: EmulatorSettings): Promise<ContractBackend> {
  const documents = `http://${config.firestoreEmulator}/v1/projects/${config.projectId}/databases/(default)/documents`;
  for (const { path, fields } of fixture.documents) {
    const response = await fetch(`${documents}/${path}`, {
      method: 'PATCH',
      headers: { Authorization: 'Bearer owner', 'Content-Type': 'application/json' },
      body: JSON.stringify({ fields }),
    });
    if (!response.ok) throw new Error(`seeding ${path} failed: HTTP ${response.status}`);
  }
  const [host, port] = config.firestoreEmulator.split(':');
  let instances = 0;
  return {
    newCloud: () =>
      createFirebaseCloud({
        config: { apiKey: config.apiKey ?? 'emulator-key', projectId: config.projectId },
        appName: `kontrak-${++instances}`,
        persistence: 'memory',
        emulators: { authUrl: config.authEmulatorUrl, firestoreHost: host, firestorePort: Number(port) },
      }),
    stop: async () => undefined,
  };
}

const config = settings();
describeCloudContract(
  'firebase adapter + Firebase emulators',
  config ? () => startFirebaseBackend(config) : null,
);
