// The upload choices kept in the store: the selection an upload goes to when its caller leaves it
// open, whether to skip the confirmation, and the watermark switch. They are read once at start;
// until then nothing that depends on them runs. The stored booking's galleries load beside them.
import type { BookingEvent } from "../../lib";
import {
  EMPTY_UPLOAD_SELECTION,
  parseUploadSelection,
  type UploadSelection,
} from "./upload_selection";

export interface StoredUploadState {
  selection: UploadSelection;
  /** The stored values have been read. */
  restored: boolean;
  /** Null until read: a step that needs it then reads the store itself. */
  skipConfirm: boolean | null;
  watermark: boolean;
  /** The stored booking's galleries, once loaded. */
  storedCollections: BookingEvent[] | null;
}

export const INITIAL_STORED_STATE: StoredUploadState = {
  selection: EMPTY_UPLOAD_SELECTION,
  restored: false,
  skipConfirm: null,
  watermark: true,
  storedCollections: null,
};

export type StoredAction =
  /** The raw values read from the store; a value that cannot be read counts as null. */
  | { type: "restored"; skipConfirm: unknown; watermark: unknown; selection: unknown }
  | { type: "selection-saved"; selection: UploadSelection }
  | { type: "confirm-skipped" }
  | { type: "watermark-set"; watermark: boolean }
  | { type: "collections-loaded"; collections: BookingEvent[] | null };

export function storedReducer(state: StoredUploadState, action: StoredAction): StoredUploadState {
  switch (action.type) {
    case "restored":
      // Asking before an upload and the watermark are on unless switched off on purpose.
      return {
        ...state,
        skipConfirm: action.skipConfirm === true,
        watermark: action.watermark !== false,
        selection: parseUploadSelection(action.selection),
        restored: true,
      };
    case "selection-saved":
      return { ...state, selection: action.selection };
    case "confirm-skipped":
      return { ...state, skipConfirm: true };
    case "watermark-set":
      return { ...state, watermark: action.watermark };
    case "collections-loaded":
      return state.storedCollections === action.collections
        ? state
        : { ...state, storedCollections: action.collections };
  }
}
