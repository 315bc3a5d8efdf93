// Whether the open view takes new files: finals in the edited view, proofs in the all view while
// the client can still pick, nothing in the client's selected view.
import type { GalleryView } from "./types";

export interface AddFilesRights {
  canUploadSelection: boolean;
  canUploadEdited: boolean;
  disabled: boolean;
  isDeliveryMode: boolean;
}

const OPEN_STATUSES = new Set(["new", "pending", "ready", "edited"]);

export function canAddFilesInView(
  rights: AddFilesRights | undefined,
  view: GalleryView,
  status: string,
): boolean {
  if (!rights || rights.disabled) return false;
  if (view === "edited") return rights.canUploadEdited;
  if (rights.isDeliveryMode) return false;
  return view === "all" && rights.canUploadSelection && OPEN_STATUSES.has(status);
}
