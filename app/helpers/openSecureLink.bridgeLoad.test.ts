import { afterEach, describe, expect, it, vi } from 'vitest';
import { openSecureLink } from './openSecureLink';

let loads = 0;
// The bridge module fails to load the first time and loads the second time.
vi.mock('../bridge/host-bridge', () => {
  loads += 1;
  if (loads === 1) throw new Error('modul jembatan gagal dimuat');
  return { openUrl: (url: string) => window.HostBridge!.invoke('openUrl', { url }) };
});

describe('openSecureLink when the bridge module fails to load', () => {
  afterEach(() => {
    delete window.HostBridge;
    vi.restoreAllMocks();
  });

  it('shows the alert with the load failure, then loads the module again on the next link', async () => {
    const alert = vi.spyOn(window, 'alert').mockImplementation(() => undefined);
    const invoke = vi.fn().mockResolvedValue(undefined);
    window.HostBridge = { invoke };

    openSecureLink('https://contoh.co.id/a');
    await vi.waitFor(() => expect(alert).toHaveBeenCalledTimes(1));
    // The test runner wraps the load failure in its own error; the alert carries that error's message.
    const text = String(alert.mock.calls[0][0]);
    expect(text.startsWith('Tidak bisa membuka tautan HTTPS: ')).toBe(true);
    expect(text).not.toBe('Tidak bisa membuka tautan HTTPS: Link tidak valid');
    expect(invoke).not.toHaveBeenCalled();

    openSecureLink('https://contoh.co.id/b');
    await vi.waitFor(() => expect(invoke).toHaveBeenCalledWith('openUrl', { url: 'https://contoh.co.id/b' }));
    expect(alert).toHaveBeenCalledTimes(1);
  });
});
