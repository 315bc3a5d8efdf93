// The words the feedback panel shows for the client's proofing state and comments.
import type { AlbumComment, AlbumProofing } from "../../../lib";

export type ApprovalTone = "approved" | "changes" | "waiting";

export interface ApprovalBadgeText {
  label: string;
  tone: ApprovalTone;
  /** The client's note in curly quotes, when they left one. */
  title?: string;
}

/** The badge beside the album title; nothing until the album has been shared. */
export function approvalBadgeText(
  published: boolean,
  revision: number,
  approval: AlbumProofing["approval"],
): ApprovalBadgeText | null {
  if (!published) return null;
  const note = approval?.note?.trim();
  const title = note ? `“${note}”` : undefined;
  if (approval?.status === "approved") {
    return { label: `Client approved v${revision}`, tone: "approved", title };
  }
  if (approval?.status === "changes_requested") {
    return { label: "Changes requested", tone: "changes", title };
  }
  return { label: "Awaiting client", tone: "waiting", title };
}

/** "<name>: “<note>”" once the client has decided and said something with it. */
export function approvalNoteLine(approval: AlbumProofing["approval"]): string | null {
  const note = approval?.note?.trim();
  if (!approval || approval.status === "pending" || !note) return null;
  return `${approval.by_name?.trim() || "Client"}: “${note}”`;
}

export function commentAuthor(comment: AlbumComment): string {
  return comment.author_name?.trim() || comment.author_email?.trim() || "Client";
}

export const isSwapRequest = (comment: AlbumComment) => comment.kind === "swap_request";

/** Short month, day, hour and minute in the user's locale; empty when the date is unreadable. */
export function commentDate(createdAt: string | undefined, locale?: string): string {
  const time = createdAt ? Date.parse(createdAt) : NaN;
  if (Number.isNaN(time)) return "";
  return new Date(time).toLocaleString(locale, {
    month: "short",
    day: "numeric",
    hour: "numeric",
    minute: "2-digit",
  });
}

/** The revision a comment was left on, when the album has moved on since. */
export function earlierRevision(comment: AlbumComment, currentRevision: number): number | null {
  const revision = comment.revision;
  return typeof revision === "number" && revision < currentRevision ? revision : null;
}

export const summaryButtonLabel = (openCount: number) =>
  `✨ Turn ${openCount} comments into a to-do list`;

/** A to-do list is worth asking for only when there is more than one thing to do. */
export const offersSummary = (openCount: number) => openCount >= 2;

export const doneToggleLabel = (shown: boolean, resolved: number) =>
  `${shown ? "Hide" : "Show"} ${resolved} done`;

export const swappedToast = (marked: boolean, mod: string) =>
  marked
    ? `Swapped — comment marked done · ${mod}Z to undo the swap`
    : "Swapped — couldn't mark the comment done, try again";
