import { textOf } from './text';

type BridgeModule = typeof import('../bridge/host-bridge');

let bridgeModule: Promise<BridgeModule> | null = null;

/** Loads the host's bridge module on first use and reuses it; a failed load is tried again next time. */
function loadBridge(): Promise<BridgeModule> {
  if (!bridgeModule) {
    bridgeModule = import('../bridge/host-bridge').catch((failure: unknown) => {
      bridgeModule = null;
      throw failure;
    });
  }
  return bridgeModule;
}

async function openHttps(address: unknown): Promise<void> {
  // Throws the URL parser's own TypeError for a text that is no absolute URL.
  const url = new URL(textOf(address).trim());
  if (url.protocol !== 'https:') throw new Error('Alamat tidak aman');
  if (window.HostBridge) {
    const bridge = await loadBridge();
    await bridge.openUrl(url.href);
    return;
  }
  // Still inside the caller's click, so the browser lets the new window open.
  window.open(url.href, '_blank', 'noopener,noreferrer');
}

/**
 * Opens an https address outside the application: through the desktop host's bridge inside the
 * host, else in a new browser window without opener or referrer. Never throws; every failure ends
 * in an alert. The host answers failures with plain texts, which read as "Link tidak valid".
 */
export function openSecureLink(address: unknown): void {
  openHttps(address).catch((failure: unknown) => {
    const reason = failure instanceof Error ? failure.message : 'Link tidak valid';
    window.alert(`Tidak bisa membuka tautan HTTPS: ${reason}`);
  });
}
