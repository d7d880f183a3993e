import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from 'vitest';
import { openSecureLink } from './openSecureLink';

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

describe('openSecureLink', () => {
  let alert: MockInstance<typeof window.alert>;
  let open: MockInstance<typeof window.open>;

  beforeEach(() => {
    alert = vi.spyOn(window, 'alert').mockImplementation(() => undefined);
    open = vi.spyOn(window, 'open').mockImplementation(() => null);
  });

  afterEach(() => {
    delete window.HostBridge;
    vi.restoreAllMocks();
  });

  it('opens a trimmed https address in a new window with neither opener nor referrer, at once', () => {
    openSecureLink('  https://contoh.co.id/lamar?id=1  ');
    expect(open).toHaveBeenCalledWith('https://contoh.co.id/lamar?id=1', '_blank', 'noopener,noreferrer');
    expect(alert).not.toHaveBeenCalled();
  });

  it.each<[string, unknown, string]>([
    ['a plain http address', 'http://contoh.co.id', 'Tidak bisa membuka tautan HTTPS: Alamat tidak aman'],
    ['a javascript address', 'javascript:alert(1)', 'Tidak bisa membuka tautan HTTPS: Alamat tidak aman'],
    ['the empty text', '', 'Tidak bisa membuka tautan HTTPS: Invalid URL'],
    ['a relative path', '/lowongan', 'Tidak bisa membuka tautan HTTPS: Invalid URL'],
    ['a number', 42, 'Tidak bisa membuka tautan HTTPS: Invalid URL'],
  ])('refuses %s with the alert', async (_, address, text) => {
    openSecureLink(address);
    await settle();
    expect(open).not.toHaveBeenCalled();
    expect(alert).toHaveBeenCalledExactlyOnceWith(text);
  });

  it('inside the host sends the normalised address through the bridge and opens no window', async () => {
    const invoke = vi.fn().mockResolvedValue(undefined);
    window.HostBridge = { invoke };
    openSecureLink(' HTTPS://Contoh.co.id ');
    await vi.waitFor(() => expect(invoke).toHaveBeenCalledWith('openUrl', { url: 'https://contoh.co.id/' }));
    await settle();
    expect(open).not.toHaveBeenCalled();
    expect(alert).not.toHaveBeenCalled();
  });

  it('shows "Link tidak valid" when the host refuses with a plain text', async () => {
    window.HostBridge = { invoke: vi.fn().mockRejectedValue('URL ditolak') };
    openSecureLink('https://contoh.co.id');
    await vi.waitFor(() =>
      expect(alert).toHaveBeenCalledExactlyOnceWith('Tidak bisa membuka tautan HTTPS: Link tidak valid'),
    );
  });

  it('shows the message of an error thrown by the bridge', async () => {
    window.HostBridge = { invoke: vi.fn().mockRejectedValue(new Error('WebView mati')) };
    openSecureLink('https://contoh.co.id');
    await vi.waitFor(() =>
      expect(alert).toHaveBeenCalledExactlyOnceWith('Tidak bisa membuka tautan HTTPS: WebView mati'),
    );
  });
});
