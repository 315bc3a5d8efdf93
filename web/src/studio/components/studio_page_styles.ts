// The studio page's own look: its palette per theme and one class per role of the preview.
import type { CSSProperties } from "react";

const PALETTES = {
  light: {
    "--sp-gold": "#a8874f",
    "--sp-gold-soft": "#c6a96f",
    "--sp-ink": "#14140f",
    "--sp-cream": "#f4f1eb",
    "--sp-page": "#fbf8f1",
    "--sp-accent": "#0c5f47",
    "--sp-accent-hover": "#0e7a5c",
    "--sp-muted": "#8e887a",
  },
  dark: {
    "--sp-gold": "#a8874f",
    "--sp-gold-soft": "#c6a96f",
    "--sp-ink": "#f4f1eb",
    "--sp-cream": "#0b0b09",
    "--sp-page": "#0b0b09",
    "--sp-accent": "#a8874f",
    "--sp-accent-hover": "#c6a96f",
    "--sp-muted": "#a39c8a",
  },
} as const;

export function studioPagePalette(theme: "light" | "dark"): CSSProperties {
  return PALETTES[theme] as CSSProperties;
}

export const DISPLAY_FONT = 'Georgia, "Times New Roman", "Cormorant Garamond", serif';

export const STUDIO_PAGE_CLASSES = {
  page: "mx-auto w-full max-w-[1280px] bg-[var(--sp-page)] text-[var(--sp-ink)]",
  hero: "relative w-full overflow-hidden bg-[var(--sp-cream)] h-[max(560px,calc(100vh-96px))]",
  heroPhoto: "select-none",
  scrim:
    "pointer-events-none absolute inset-0 bg-gradient-to-b from-black/30 via-transparent to-black/50",
  heroText: "absolute inset-x-0 bottom-0 p-10 text-white",
  name: "text-[56px] leading-tight",
  tagline: "mt-2 text-[18px] opacity-90",
  eyebrow: "text-[11px] uppercase tracking-[0.2em] text-[var(--sp-gold)]",
  section: "px-10 py-16",
  sectionTitle: "mt-2 text-[36px]",
  workGrid: "mt-8 grid grid-cols-3 gap-4",
  band: "relative w-full overflow-hidden h-[clamp(320px,42vh,480px)]",
  rateCard: "mt-8 divide-y divide-[var(--sp-muted)]/30",
  addOns: "mt-8",
  callToAction:
    "rounded-full bg-[var(--sp-accent)] px-6 py-3 text-[14px] text-white hover:bg-[var(--sp-accent-hover)]",
  footer: "flex items-center justify-between px-10 py-8 text-[13px] text-[var(--sp-muted)]",
  editHint: "text-[var(--sp-muted)] italic",
  cropDock:
    "absolute bottom-4 right-4 z-10 flex items-center gap-2 rounded-full bg-black/60 px-3 py-1.5 text-[12px] text-white",
  mediaButton: "rounded-full bg-black/60 px-4 py-2 text-[13px] text-white hover:bg-black/75",
} as const;

export const studioPageStyles = () => STUDIO_PAGE_CLASSES;
