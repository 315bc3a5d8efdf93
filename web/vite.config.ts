import { defineConfig } from "vitest/config";
import react from "@vitejs/plugin-react";
import tailwindcss from "@tailwindcss/vite";
import { fileURLToPath } from "node:url";

// The PDF writer's optional helpers are never used: a stub keeps them out of the assets.
const pdfWriterPluginStub = fileURLToPath(
  new URL("./src/bookings/invoice/lib/pdf_writer_plugins.ts", import.meta.url),
);

// The page is embedded into the native executable and served from its own scheme, so every
// asset is addressed relative to the root and nothing is inlined as a data URL script.
export default defineConfig({
  plugins: [react(), tailwindcss()],
  base: "/",
  resolve: {
    alias: {
      html2canvas: pdfWriterPluginStub,
      canvg: pdfWriterPluginStub,
      dompurify: pdfWriterPluginStub,
    },
  },
  build: {
    outDir: process.env.NOBRA_WEB_OUT_DIR ?? "dist",
    emptyOutDir: true,
    assetsInlineLimit: 0,
    modulePreload: { polyfill: false },
    target: "es2022",
  },
  server: { port: 1420, strictPort: true },
  test: {
    environment: "jsdom",
    globals: true,
    setupFiles: ["./vitest.setup.ts"],
    include: ["src/**/*.test.{ts,tsx}"],
    // A busy two-core machine can take seconds to mount a screen: time-outs catch hangs, not
    // slowness.
    testTimeout: 20_000,
    hookTimeout: 30_000,
  },
});
