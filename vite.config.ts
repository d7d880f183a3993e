import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';

// The built files are embedded in the desktop host and served from its private origin,
// and are also served by the community server in browser mode.
export default defineConfig({
  plugins: [react()],
  publicDir: 'assets/public',
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    assetsDir: 'assets',
    target: 'es2022',
    rollupOptions: {
      output: {
        // The bridge module keeps a recognisable name: it is fetched on first use by the link opener.
        chunkFileNames: (chunk) =>
          chunk.facadeModuleId?.includes('/app/bridge/')
            ? 'assets/dist-js-[hash].js'
            : 'assets/[name]-[hash].js',
      },
    },
  },
  server: { port: 5173, strictPort: true },
});
