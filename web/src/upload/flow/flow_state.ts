// What the upload flow shows while the frame drives it: the open gallery's upload type and
// warning, the delivery in progress and its review, the type and confirmation dialogs, and
// whether the run's panel is open. Every change is one action of the reducer below.
import type { CollectedFile } from "../../lib";
import type { UploadType } from "../lib/upload_types";
import type { GalleryNames } from "./gallery_facts";
import type { DeliveryTarget, UploadOverrides } from "./upload_plan";
import { typeForRights } from "./upload_selection";

/** The type dialog, open for a batch of the open gallery. */
export interface TypeChoice {
  files: CollectedFile[];
  bookingId: string;
  defaultUploadType?: UploadType;
  canReview: boolean;
}

/** The confirmation dialog, open for a batch ready to start. */
export interface PendingConfirm {
  files: CollectedFile[];
  type: UploadType;
  overrides: UploadOverrides;
}

export interface FlowState {
  galleryUploadType: UploadType;
  /** What the open gallery's detail reported of its names and state. */
  detailMeta: GalleryNames | null;
  warning: string | null;
  /** The delivery armed; it counts only while the frame holds one for the same gallery. */
  heldTarget: DeliveryTarget | null;
  /** Files of a delivery waiting in the review pane. */
  heldReview: CollectedFile[] | null;
  pendingConfirm: PendingConfirm | null;
  typeChoice: TypeChoice | null;
  /** The run shows as the panel (true) or folded into the pill. */
  expanded: boolean;
  /** The finished run's gallery was opened from the panel already. */
  finishedOpened: boolean;
}

export const INITIAL_FLOW_STATE: FlowState = {
  galleryUploadType: "selection",
  detailMeta: null,
  warning: null,
  heldTarget: null,
  heldReview: null,
  pendingConfirm: null,
  typeChoice: null,
  expanded: false,
  finishedOpened: false,
};

export type FlowAction =
  | { type: "warned"; warning: string | null }
  | { type: "type-set"; uploadType: UploadType }
  /** The open gallery's rights changed: the type follows the one right left. */
  | { type: "rights-changed"; rights: { review: boolean; deliver: boolean } }
  /** No gallery is open: its names and its warning go. */
  | { type: "gallery-gone" }
  | { type: "detail-reported"; meta: GalleryNames }
  | { type: "delivery-set"; target: DeliveryTarget | null }
  /** A delivery's files wait for the user to check them against the client's selection. */
  | { type: "review-held"; files: CollectedFile[] }
  | { type: "review-closed" }
  /** The detail's deliver button: the gallery waits for finals, nothing else is open. */
  | { type: "delivery-opened" }
  | { type: "confirm-asked"; pending: PendingConfirm }
  | { type: "confirm-closed" }
  | { type: "type-asked"; choice: TypeChoice }
  | { type: "type-closed" }
  | { type: "start-asked" }
  | { type: "run-shown" }
  | { type: "expanded-set"; expanded: boolean }
  | { type: "finished-gallery-opened" }
  /** "Upload more": the queue goes; after a review run the type goes back to review. */
  | { type: "cleared-for-more"; endsReview: boolean };

const sameNames = (a: GalleryNames, b: GalleryNames) =>
  a.clientName === b.clientName &&
  a.bookingName === b.bookingName &&
  a.eventName === b.eventName &&
  a.selectionStatus === b.selectionStatus &&
  a.intendedForAlbum === b.intendedForAlbum;

export function flowReducer(state: FlowState, action: FlowAction): FlowState {
  switch (action.type) {
    case "warned":
      return { ...state, warning: action.warning };
    case "type-set":
      return { ...state, galleryUploadType: action.uploadType };
    case "rights-changed": {
      const type = typeForRights(state.galleryUploadType, action.rights);
      return type === state.galleryUploadType ? state : { ...state, galleryUploadType: type };
    }
    case "gallery-gone":
      return state.detailMeta === null && state.warning === null
        ? state
        : { ...state, detailMeta: null, warning: null };
    case "detail-reported":
      // The detail reports on every load; the same names keep the same record.
      return state.detailMeta && sameNames(state.detailMeta, action.meta)
        ? state
        : { ...state, detailMeta: action.meta };
    case "delivery-set":
      return { ...state, heldTarget: action.target };
    case "review-held":
      return { ...state, heldReview: action.files };
    case "review-closed":
      return { ...state, heldReview: null };
    case "delivery-opened":
      return { ...state, galleryUploadType: "edited", heldReview: null, pendingConfirm: null };
    case "confirm-asked":
      return { ...state, pendingConfirm: action.pending };
    case "confirm-closed":
      return { ...state, pendingConfirm: null };
    case "type-asked":
      return { ...state, typeChoice: action.choice };
    case "type-closed":
      return { ...state, typeChoice: null };
    case "start-asked":
      return { ...state, finishedOpened: false };
    case "run-shown":
      return { ...state, expanded: true };
    case "expanded-set":
      return { ...state, expanded: action.expanded };
    case "finished-gallery-opened":
      return { ...state, finishedOpened: true };
    case "cleared-for-more":
      return action.endsReview
        ? { ...state, finishedOpened: false, galleryUploadType: "selection" }
        : { ...state, finishedOpened: false };
  }
}

/**
 * The delivery and its review as they count now: a delivery holds only while the frame still
 * holds one for its gallery, so leaving the gallery by any path ends it, and its review with it.
 */
export function currentDelivery(
  state: FlowState,
  deliveryGalleryId: string | null,
): { deliveryTarget: DeliveryTarget | null; reviewFiles: CollectedFile[] | null } {
  const deliveryTarget =
    state.heldTarget?.selectionId === deliveryGalleryId ? state.heldTarget : null;
  return { deliveryTarget, reviewFiles: deliveryTarget ? state.heldReview : null };
}
