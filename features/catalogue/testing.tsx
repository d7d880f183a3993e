// Shared set-up of the catalogue's component tests: the views under a fake cloud.

import { render } from '@testing-library/react';
import type { ReactElement, ReactNode } from 'react';
import { CloudProvider } from '../../app/cloud/context';
import { makeFakeCloud } from '../../app/helpers/fakeCloud';

export function renderWithCloud(view: ReactElement) {
  const fake = makeFakeCloud();
  const wrapper = ({ children }: { children: ReactNode }) => (
    <CloudProvider cloud={fake.cloud}>{children}</CloudProvider>
  );
  return { fake, ...render(view, { wrapper }) };
}
