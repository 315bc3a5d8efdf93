// What the lead tabs offer and what moving leads between them says: the actions each tab shows
// on a lead, the toasts of one move and of a bulk move, and the selection bulk moves act on.
import type { Lead } from "../../lib";
import type { LeadTab } from "./leads";

export type LeadStatusChange = "archive" | "restore" | "spam" | "notSpam";
export type LeadBulkChange = "archive" | "spam";

export const LEAD_STATUS_TEXTS: Record<LeadStatusChange, { done: string; failed: string }> = {
  archive: { done: "Moved to archive", failed: "Could not archive lead" },
  restore: { done: "Moved to inbox", failed: "Could not restore lead" },
  spam: { done: "Marked as spam — sender blocked", failed: "Could not mark lead as spam" },
  notSpam: { done: "Moved to inbox — sender unblocked", failed: "Could not restore lead" },
};

const plural = (n: number) => (n === 1 ? "" : "s");

export function bulkDoneText(kind: LeadBulkChange, count: number): string {
  return kind === "archive"
    ? `Archived ${count} lead${plural(count)}`
    : `Marked ${count} lead${plural(count)} as spam — senders blocked`;
}

export function bulkFailedText(kind: LeadBulkChange): string {
  return kind === "archive" ? "Could not archive some leads" : "Could not mark some leads as spam";
}

export interface LeadTabActions {
  book: boolean;
  archive: boolean;
  unarchive: boolean;
  markSpam: boolean;
  notSpam: boolean;
}

/** Spam is only booked once it is not spam; the inbox archives, the archive restores. */
export function leadTabActions(tab: LeadTab | "clients"): LeadTabActions {
  return {
    book: tab !== "spam",
    archive: tab === "inbox",
    unarchive: tab === "archive",
    markSpam: tab !== "spam",
    notSpam: tab === "spam",
  };
}

export function toggledSelection(selected: ReadonlySet<string>, id: string): Set<string> {
  const next = new Set(selected);
  if (next.has(id)) next.delete(id);
  else next.add(id);
  return next;
}

/** The selected leads still shown: a bulk move never touches a lead that left the list. */
export function selectedShownIds(selected: ReadonlySet<string>, shown: readonly Lead[]): string[] {
  const shownIds = new Set(shown.map((lead) => lead._id ?? ""));
  return [...selected].filter((id) => shownIds.has(id));
}
