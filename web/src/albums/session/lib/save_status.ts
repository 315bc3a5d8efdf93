// The save badge beside the album title: what it reads, and whether it offers a retry.
export type SaveStatus = "saved" | "pending" | "saving" | "error";

export interface SaveBadge {
  label: string;
  /** Only a failed save is a button; its title says why and how to retry. */
  retryTitle?: string;
}

export const RETRY_SIGN = "↻";

export function saveBadge(status: SaveStatus, error: string | null): SaveBadge {
  switch (status) {
    case "saved":
      return { label: "Saved" };
    case "pending":
      return { label: "Unsaved" };
    case "saving":
      return { label: "Saving…" };
    case "error":
      return {
        label: "Save failed",
        retryTitle: `${error || "Save failed"} — click to retry`,
      };
  }
}

/** What a save compares: the document's JSON text. */
export const documentText = (doc: unknown): string => JSON.stringify(doc);

/** "⌘" on Apple systems, "Ctrl+" elsewhere: the prefix shortcuts are written with. */
export function modKeyLabel(platform: string = navigator.platform): string {
  return /mac|iphone|ipad/i.test(platform) ? "⌘" : "Ctrl+";
}
