// The bridge module: the front end's side of the desktop host's one command.
// It is loaded on first use (dynamic import) and only inside the host, where
// `window.HostBridge` exists.

/** Argument object of the open-URL command. */
export interface OpenUrlArgs {
  url: string;
  with?: string;
}

/**
 * The object the desktop host injects before the page's scripts run.
 * `invoke` resolves when the host answers success and rejects with the host's
 * error text (a plain string) on failure.
 */
export interface HostBridge {
  invoke(command: 'openUrl', args: OpenUrlArgs): Promise<void>;
}

declare global {
  interface Window {
    HostBridge?: HostBridge;
  }
}

/** Asks the host to open `url` with the system's default handler and waits for its answer. */
export async function openUrl(url: string, withProgram?: string): Promise<void> {
  const bridge = window.HostBridge;
  if (!bridge) {
    throw new Error('Jembatan aplikasi desktop tidak tersedia');
  }
  const args: OpenUrlArgs = withProgram === undefined ? { url } : { url, with: withProgram };
  await bridge.invoke('openUrl', args);
}
