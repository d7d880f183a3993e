import { useEffect, useState } from 'react';
import { loadCloud } from './cloud';
import { CloudProvider } from './cloud/context';
import type { CloudServices } from './cloud/types';
import { CheckingLine, Session } from './session/Session';

/**
 * The root of the front end: connects to the cloud of this deployment once, then follows the
 * sign-in state. The waiting line shows until the connection and the first answer are there.
 */
export function Root() {
  const [cloud, setCloud] = useState<CloudServices | null>(null);
  const [failed, setFailed] = useState(false);

  useEffect(() => {
    let current = true;
    loadCloud().then(
      (loaded) => {
        if (current) setCloud(loaded);
      },
      () => {
        if (current) setFailed(true);
      },
    );
    return () => {
      current = false;
    };
  }, []);

  if (failed)
    return <p className="checking-line">Terjadi masalah. Periksa koneksi internet dan coba lagi.</p>;
  if (!cloud) return <CheckingLine />;
  return (
    <CloudProvider cloud={cloud}>
      <Session />
    </CloudProvider>
  );
}
