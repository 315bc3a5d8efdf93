// How far a portfolio upload has got, as the editor shows it over the picture being replaced.
import type { AddMediaTarget } from "./portfolio_items";

/** Whole percent sent, 0..100; null while the size is not known yet. */
export function uploadPercent(sent: number, total: number): number | null {
  if (!(total > 0) || !Number.isFinite(sent)) return null;
  return Math.min(100, Math.max(0, Math.floor((sent / total) * 100)));
}

/** The key a target's progress is kept under: "hero", "band", "add-work" or a work index. */
export const progressKey = (target: AddMediaTarget) => String(target);

/** What the progress bar says: the percent, or a plain wait before the first bytes. */
export const uploadProgressText = (percent: number | null) =>
  percent === null ? "Preparing…" : `${percent}%`;
