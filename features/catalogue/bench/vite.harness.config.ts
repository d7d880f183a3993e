import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';

// Builds the PDF benchmark page on its own, the way the app's build bundles the reader and pdf.js.
export default defineConfig({
  plugins: [react()],
  root: import.meta.dirname,
  base: './',
  publicDir: false,
  logLevel: 'warn',
  build: {
    emptyOutDir: true,
    target: 'es2022',
    rollupOptions: { input: 'pdf-harness.html' },
  },
});
