import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import '../assets/theme.css';
import '../assets/components.css';
import '../assets/home.css';
import '../assets/catalogue.css';
import '../assets/sign-in.css';
import { Root } from './Root';

const container = document.getElementById('root');
if (container) {
  createRoot(container).render(
    <StrictMode>
      <Root />
    </StrictMode>,
  );
}
