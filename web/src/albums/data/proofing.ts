// Which spread a client's comment is about, and how many open comments each spread has.
import type { AlbumComment } from "../../lib";
import type { AlbumSpread } from "../model";

const isFrontCover = (spread: AlbumSpread) => !!spread.isCover && spread.pageRole !== "back-cover";
const isPageSpread = (spread: AlbumSpread) => !spread.isCover && spread.pageRole !== "back-cover";

/** The id of the spread the comment points at, or undefined when nothing matches. */
export function spreadIdForComment(
  comment: AlbumComment,
  spreads: AlbumSpread[],
): string | undefined {
  if (comment.spread_index === -1 || comment.spread_key === "cover") {
    return spreads.find(isFrontCover)?.id;
  }
  const byKey = comment.spread_key ? spreads.find((s) => s.id === comment.spread_key) : undefined;
  if (byKey) return byKey.id;
  const index = comment.spread_index;
  if (typeof index !== "number" || index < 0) return undefined;
  return spreads.filter(isPageSpread)[index]?.id;
}

export function openCountsBySpread(
  comments: AlbumComment[],
  spreads: AlbumSpread[],
): Map<string, number> {
  const counts = new Map<string, number>();
  for (const comment of comments) {
    if (comment.status !== "open") continue;
    const id = spreadIdForComment(comment, spreads);
    if (id) counts.set(id, (counts.get(id) ?? 0) + 1);
  }
  return counts;
}
