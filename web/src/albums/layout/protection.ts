// Which spreads the photographer made their own, so that regenerating the album keeps them.
// A spread laid by the generator carries a signature of that layout; once it differs, the
// spread counts as edited.
import { findFrontCover, isCoverSpread, type AlbumDocument, type AlbumSpread } from "../model";

export type SpreadProtection = "locked" | "created" | "edited";

const fixed = (value: number | undefined) => (value === undefined ? "" : value.toFixed(2));

export function aiSignature(spread: AlbumSpread): string {
  const layout = isCoverSpread(spread)
    ? spread.coverLayout || "cover"
    : `${spread.leftLayout || spread.layout}|${spread.rightLayout || spread.layout}`;
  const frames = spread.frames
    .map((frame) =>
      [
        frame.pageSide ?? "",
        frame.slot ?? "",
        frame.photoId ?? "",
        fixed(frame.bounds?.x),
        fixed(frame.bounds?.y),
        fixed(frame.bounds?.w),
        fixed(frame.bounds?.h),
      ].join(":"),
    )
    .join(";");
  return [layout, spread.backgroundColor ?? "", frames].join("#");
}

export function spreadProtection(spread: AlbumSpread): SpreadProtection | null {
  if (spread.locked) return "locked";
  if (spread.origin === "user") return "created";
  if (spread.aiSig && spread.aiSig !== aiSignature(spread)) return "edited";
  return null;
}

export const isProtectedSpread = (spread: AlbumSpread) => spreadProtection(spread) !== null;

/** A freshly generated document: every generated spread remembers how it was laid. */
export function stampAiBaseline(doc: AlbumDocument): AlbumDocument {
  if (!doc.aiBaselinePending) return doc;
  return {
    ...doc,
    aiBaselinePending: false,
    spreads: doc.spreads.map((spread) =>
      spread.aiSig || spread.origin === "user"
        ? spread
        : { ...spread, origin: "ai", aiSig: aiSignature(spread) },
    ),
  };
}

export function countProtectedSpreads(doc: Pick<AlbumDocument, "spreads">) {
  const counts = { locked: 0, edited: 0, created: 0 };
  for (const spread of doc.spreads) {
    const protection = spreadProtection(spread);
    if (protection) counts[protection] += 1;
  }
  return counts;
}

/** The photos on the spreads regeneration keeps: protected page spreads and a protected front cover. */
export function keptPhotoIds(doc: Pick<AlbumDocument, "spreads">): Set<string> {
  const kept = new Set<string>();
  const front = findFrontCover(doc.spreads);
  for (const spread of doc.spreads) {
    const counts = isCoverSpread(spread) ? spread === front : true;
    if (!counts || !isProtectedSpread(spread)) continue;
    for (const frame of spread.frames) if (frame.photoId) kept.add(frame.photoId);
  }
  return kept;
}

export interface RegenerateRestRequest {
  selectedPhotoIds: string[];
  maxPages: number;
  keptPhotoCount: number;
  keptSpreadCount: number;
}

/**
 * What to ask the generator for when the user's spreads stay: the photos not on them, in the
 * pages the budget leaves. Null when no page or no photo is left to generate.
 */
export function regenerateRestRequest(doc: AlbumDocument): RegenerateRestRequest | null {
  const kept = keptPhotoIds(doc);
  const protectedPages = doc.spreads.filter(
    (spread) => !isCoverSpread(spread) && isProtectedSpread(spread),
  ).length;
  const budget = Number(doc.pageBudget?.max_pages);
  const pages = Number.isFinite(budget) ? budget : 0;
  const remaining = Math.max(1, Math.floor((pages - 1) / 2)) - protectedPages;
  const selectedPhotoIds = doc.selectedPhotoIds.filter((id) => !kept.has(id));
  if (remaining < 1 || !selectedPhotoIds.length) return null;
  return {
    selectedPhotoIds,
    maxPages: 2 * remaining + 1,
    keptPhotoCount: kept.size,
    keptSpreadCount: protectedPages,
  };
}
