// What the open gallery's screen holds between renders, and every change to it as one pure step:
// the view, filter and sort, the lightbox and the tile menu, bulk selection, the activity and
// notes panels, the side pane, the dialog asked for, and the requests that come with a gallery.
import type { Booking } from "../../../lib";
import type { GalleryFile, GallerySort, GalleryView, MediaFilter } from "./types";

/** Where the lightbox stands: the grid's files or the extra deliverables. */
export interface LightboxAt {
  list: "grid" | "extra";
  index: number;
}

/** A tile's context menu, at the pointer. */
export interface TileMenuAt {
  x: number;
  y: number;
  file: GalleryFile;
}

export type DetailDialog =
  | { kind: "remove-one"; file: GalleryFile }
  | { kind: "remove-many" }
  | { kind: "unpublish" }
  | { kind: "delete" }
  | { kind: "rename" }
  | { kind: "attach" }
  | { kind: "change-booking"; booking: Booking }
  | { kind: "new-collection"; bookingId: string; bookingName: string }
  | null;

export type DetailPane = "settings" | "designer" | null;

export interface DetailScreenState {
  /** The view picked; the gallery may not offer it, so the shown one is derived. */
  chosenView: GalleryView;
  mediaFilter: MediaFilter;
  sort: GallerySort;
  lightbox: LightboxAt | null;
  menu: TileMenuAt | null;
  bulkMode: boolean;
  bulkIds: ReadonlySet<string>;
  activityMode: boolean;
  notesOpen: boolean;
  drawerHeight: number;
  dialog: DetailDialog;
  pane: DetailPane;
  /** Bumped to ask the collections column again. */
  columnRefresh: number;
  /** The gallery whose first detail already picked the view. */
  viewSetFor: string | null;
}

export const INITIAL_DETAIL_SCREEN_STATE: DetailScreenState = {
  chosenView: "all",
  mediaFilter: "all",
  sort: "name",
  lightbox: null,
  menu: null,
  bulkMode: false,
  bulkIds: new Set(),
  activityMode: false,
  notesOpen: false,
  drawerHeight: 0,
  dialog: null,
  pane: null,
  columnRefresh: 0,
  viewSetFor: null,
};

export type DetailScreenAction =
  /** Another gallery opened in the same screen: its view and panels start clean. */
  | { type: "gallery-changed" }
  /** The gallery's first detail arrived and picks the view it opens on. */
  | { type: "first-detail"; selectionId: string; view: GalleryView }
  /** The frame asked for the notes or the activity when the gallery opened. */
  | {
      type: "open-requests";
      openNotes: boolean;
      noteCount: number;
      delivered: boolean;
      openActivity: boolean;
    }
  | { type: "view-chosen"; view: GalleryView }
  | { type: "media-filter"; filter: MediaFilter }
  | { type: "sort"; sort: GallerySort }
  | { type: "lightbox"; at: LightboxAt | null }
  | { type: "menu"; menu: TileMenuAt | null }
  /** "Select files": bulk mode with nothing chosen yet. */
  | { type: "bulk-start" }
  | { type: "bulk-select-all"; fileIds: readonly string[] }
  /**
   * One file in or out; from the tile menu this also enters bulk mode, even for a file without
   * an id that cannot be chosen.
   */
  | { type: "bulk-toggle"; fileId: string | null | undefined; enterBulk: boolean }
  | { type: "bulk-clear" }
  | { type: "bulk-leave" }
  | { type: "show-activity" }
  | { type: "close-activity" }
  | { type: "show-notes" }
  | { type: "close-notes" }
  /** The settings open, in this screen's pane or in the caller's own screen. */
  | { type: "open-settings"; inPane: boolean }
  | { type: "pane"; pane: DetailPane }
  | { type: "dialog"; dialog: DetailDialog }
  | { type: "drawer-height"; height: number }
  | { type: "column-refresh" };

/** The view a gallery opens on: delivered files while delivering, the picks when notes were asked. */
export function firstGalleryView(
  defaultView: GalleryView,
  request: { deliveryMode: boolean; openNotes: boolean },
): GalleryView {
  if (request.deliveryMode) return "edited";
  if (request.openNotes) return "selected";
  return defaultView;
}

export function detailScreenReducer(
  state: DetailScreenState,
  action: DetailScreenAction,
): DetailScreenState {
  switch (action.type) {
    case "gallery-changed":
      return {
        ...state,
        notesOpen: false,
        lightbox: null,
        mediaFilter: "all",
        chosenView: "all",
        bulkMode: false,
        bulkIds: new Set(),
        activityMode: false,
        drawerHeight: 0,
        pane: null,
        viewSetFor: null,
      };
    case "first-detail":
      return state.viewSetFor === action.selectionId
        ? state
        : { ...state, viewSetFor: action.selectionId, chosenView: action.view };
    case "open-requests": {
      let next = state;
      // Notes open only when there are some; the picks show beside them until delivery.
      if (action.openNotes && action.noteCount > 0) {
        next = { ...next, notesOpen: true, activityMode: false };
        if (!action.delivered) next = { ...next, chosenView: "selected" };
      }
      if (action.openActivity) next = { ...next, activityMode: true };
      return next;
    }
    case "view-chosen":
      return {
        ...state,
        chosenView: action.view,
        lightbox: null,
        bulkMode: false,
        bulkIds: new Set(),
      };
    case "media-filter":
      return { ...state, mediaFilter: action.filter };
    case "sort":
      return { ...state, sort: action.sort };
    case "lightbox":
      return { ...state, lightbox: action.at };
    case "menu":
      return { ...state, menu: action.menu };
    case "bulk-start":
      return { ...state, bulkMode: true, bulkIds: new Set() };
    case "bulk-select-all":
      return { ...state, bulkMode: true, bulkIds: new Set(action.fileIds) };
    case "bulk-toggle": {
      const bulkMode = state.bulkMode || action.enterBulk;
      if (!action.fileId) return bulkMode === state.bulkMode ? state : { ...state, bulkMode };
      const bulkIds = new Set(state.bulkIds);
      if (bulkIds.has(action.fileId)) bulkIds.delete(action.fileId);
      else bulkIds.add(action.fileId);
      return { ...state, bulkIds, bulkMode };
    }
    case "bulk-clear":
      return { ...state, bulkIds: new Set() };
    case "bulk-leave":
      return { ...state, bulkMode: false, bulkIds: new Set() };
    case "show-activity":
      return { ...state, activityMode: true, notesOpen: false };
    case "close-activity":
      return { ...state, activityMode: false };
    case "show-notes":
      return { ...state, notesOpen: true, activityMode: false };
    case "close-notes":
      return { ...state, notesOpen: false };
    case "open-settings":
      return {
        ...state,
        activityMode: false,
        notesOpen: false,
        pane: action.inPane ? "settings" : state.pane,
      };
    case "pane":
      return { ...state, pane: action.pane };
    case "dialog":
      return { ...state, dialog: action.dialog };
    case "drawer-height":
      return { ...state, drawerHeight: action.height };
    case "column-refresh":
      return { ...state, columnRefresh: state.columnRefresh + 1 };
  }
}
