import { afterEach, describe, expect, it, vi } from 'vitest';
import { openUrl } from './host-bridge';

describe('openUrl', () => {
  afterEach(() => {
    delete window.HostBridge;
  });

  it('sends the open-URL command with the address only and waits for the answer', async () => {
    const invoke = vi.fn().mockResolvedValue(undefined);
    window.HostBridge = { invoke };
    await openUrl('https://example.org/a');
    expect(invoke).toHaveBeenCalledWith('openUrl', { url: 'https://example.org/a' });
  });

  it('passes the program name when one is given', async () => {
    const invoke = vi.fn().mockResolvedValue(undefined);
    window.HostBridge = { invoke };
    await openUrl('https://example.org', 'firefox');
    expect(invoke).toHaveBeenCalledWith('openUrl', { url: 'https://example.org', with: 'firefox' });
  });

  it("rejects with the host's error text", async () => {
    window.HostBridge = { invoke: vi.fn().mockRejectedValue('URL di luar cakupan') };
    await expect(openUrl('file:///etc/passwd')).rejects.toBe('URL di luar cakupan');
  });

  it('fails clearly outside the host', async () => {
    await expect(openUrl('https://example.org')).rejects.toThrow('Jembatan aplikasi desktop tidak tersedia');
  });
});
