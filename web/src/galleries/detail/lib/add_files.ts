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

export interface UploadTypeFacts {
  uploadType: string;
  canUploadSelection: boolean;
  canUploadEdited: boolean;
  isDeliveryMode: boolean;
}

/**
 * The upload type a newly chosen view calls for, or null to keep the one set: finals while
 * delivering, in the edited view or once the client can no longer pick; proofs otherwise. A
 * type the user may not upload is never set.
 */
export function uploadTypeForView(
  upload: UploadTypeFacts,
  view: GalleryView,
  status: string,
): "edited" | "selection" | null {
  const reviewPossible = OPEN_STATUSES.has(status) && upload.canUploadSelection;
  const wanted =
    upload.isDeliveryMode || view === "edited" || !reviewPossible ? "edited" : "selection";
  const allowed = wanted === "edited" ? upload.canUploadEdited : upload.canUploadSelection;
  return allowed && wanted !== upload.uploadType ? wanted : null;
}
