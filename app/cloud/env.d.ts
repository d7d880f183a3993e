// Build-time deployment settings (Vite env). The README section "Configuring a Firebase deployment"
// describes each of them.
interface ImportMetaEnv {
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

interface ImportMeta {
  readonly env: ImportMetaEnv;
}
