// The panel's list: open comments (and, when asked, the done ones) under the spread they are
// about, in the album's order, with the comments whose spread has gone gathered at the end.
import type { AlbumComment } from "../../../lib";
import { spreadPageLabels, type AlbumSpread } from "../../model";

export interface CommentGroup {
  spreadId: string;
  /** The spread's page range, e.g. "Pages 2–3" or "Front cover". */
  label: string;
  comments: AlbumComment[];
}

export interface FeedbackList {
  groups: CommentGroup[];
  /** Comments about spreads no longer in the album. */
  removed: AlbumComment[];
  resolvedCount: number;
}

const isResolved = (comment: AlbumComment) => comment.status === "resolved";

export function groupComments(
  comments: readonly AlbumComment[],
  spreads: readonly AlbumSpread[],
  spreadIdFor: (comment: AlbumComment) => string | null | undefined,
  showResolved: boolean,
): FeedbackList {
  const bySpread = new Map<string, AlbumComment[]>();
  const removed: AlbumComment[] = [];
  for (const comment of comments) {
    if (isResolved(comment) && !showResolved) continue;
    const spreadId = spreadIdFor(comment);
    const known = spreadId ? spreads.some((spread) => spread.id === spreadId) : false;
    if (!spreadId || !known) {
      removed.push(comment);
      continue;
    }
    bySpread.set(spreadId, [...(bySpread.get(spreadId) ?? []), comment]);
  }
  const groups = spreads.flatMap((spread, index) => {
    const listed = bySpread.get(spread.id);
    if (!listed) return [];
    return [
      {
        spreadId: spread.id,
        label: spreadPageLabels(spread, index).range || "Spread",
        comments: listed,
      },
    ];
  });
  return { groups, removed, resolvedCount: comments.filter(isResolved).length };
}

export const listsNothing = (list: FeedbackList) =>
  list.groups.length === 0 && list.removed.length === 0;
