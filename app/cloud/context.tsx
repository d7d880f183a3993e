import { createContext, useContext, type ReactNode } from 'react';
import type { CloudServices } from './types';

const CloudContext = createContext<CloudServices | null>(null);

/** Makes the cloud services of this deployment available to every view below it. */
export function CloudProvider({ cloud, children }: { cloud: CloudServices; children: ReactNode }) {
  return <CloudContext.Provider value={cloud}>{children}</CloudContext.Provider>;
}

/** The cloud services of this deployment; only inside a `CloudProvider`. */
export function useCloud(): CloudServices {
  const cloud = useContext(CloudContext);
  if (!cloud) throw new Error('useCloud dipakai di luar CloudProvider');
  return cloud;
}
