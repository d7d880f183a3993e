import { defineConfig } from 'vitest/config';
import react from '@vitejs/plugin-react';

export default defineConfig({
  plugins: [react()],
  test: {
    include: ['app/**/*.test.{ts,tsx}', 'features/**/*.test.{ts,tsx}', 'data/**/*.test.ts'],
    environment: 'jsdom',
  },
});
