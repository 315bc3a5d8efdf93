// The frame's own state and every change to it, as one pure reducer: navigation memory, the
// open gallery and its one-shot requests, records other screens must open, album requests, the
// studio settings layer and the drawer. All of it is lost when the frame is taken down.
import type { AlbumFocusTarget, Booking, Client } from "../../lib";
import {
  backToDashboard,
  galleryBack,
  planNavigation,
  workspaceLanding,
  type AreaId,
  type NavigationSource,
  type OriginArea,
  type ReopenBooking,
} from "../lib";
import type { OpenGallery } from "./open_gallery";

/** A gallery just created, shown while its detail loads. */
export interface PendingCollection {
  eventId: string;
  eventTitle: string;
  bookingName: string;
  clientName: string;
}

/** What the gallery detail tells the frame about the open gallery. */
export interface GalleryDetailMeta {
  clientName?: string;
  bookingName?: string;
  eventName?: string;
  selectionStatus?: string;
  intendedForAlbum?: boolean;
}

export interface AlbumCreateConfig {
  bookingId: string;
  sourceEventId?: string;
  moments?: unknown;
}

/** The pages that open over the area from the studio settings menu. */
export type SettingsOverlay = "payouts" | "gallery" | "team" | "notifications";

export interface FrameState {
  area: AreaId;
  originArea: OriginArea | null;
  pendingReopenBooking: ReopenBooking | null;
  pendingOpenClient: Client | null;
  pendingOpenLeadId: string | null;
  openGallery: OpenGallery | null;
  pendingCollection: PendingCollection | null;
  openNotesFor: string | null;
  openActivityFor: string | null;
  activityHighlightFileName: string | null;
  galleryRefreshTrigger: number;
  clientsRefreshNonce: number;
  moneyRefreshNonce: number;
  openAlbumId: string | null;
  albumFocusTarget: AlbumFocusTarget | null;
  albumCreateConfig: AlbumCreateConfig | null;
  studioSettingsMenuOpen: boolean;
  settingsOverlay: SettingsOverlay | null;
  /** The overlay was opened from the menu, so its back button returns there. */
  settingsFromMenu: boolean;
  /** Where closing the menu returns. */
  settingsReturnArea: AreaId;
  notificationsOpen: boolean;
  /** A shared booking the user asked to leave, waiting for confirmation. */
  leavingBooking: Booking | null;
  /**
   * The gallery whose edits are being delivered. It holds only while that gallery is the one
   * open, so a later upload elsewhere never lands in it as delivered files.
   */
  deliveryGalleryId: string | null;
}

export const INITIAL_FRAME_STATE: FrameState = {
  area: "home",
  originArea: null,
  pendingReopenBooking: null,
  pendingOpenClient: null,
  pendingOpenLeadId: null,
  openGallery: null,
  pendingCollection: null,
  openNotesFor: null,
  openActivityFor: null,
  activityHighlightFileName: null,
  galleryRefreshTrigger: 0,
  clientsRefreshNonce: 0,
  moneyRefreshNonce: 0,
  openAlbumId: null,
  albumFocusTarget: null,
  albumCreateConfig: null,
  studioSettingsMenuOpen: false,
  settingsOverlay: null,
  settingsFromMenu: false,
  settingsReturnArea: "home",
  notificationsOpen: false,
  leavingBooking: null,
  deliveryGalleryId: null,
};

export type FrameAction =
  | { type: "navigate"; target: AreaId; source: NavigationSource }
  /** The area guard moved a hidden area's request to a shown one. */
  | { type: "guard"; area: AreaId }
  | { type: "workspace-changed"; inMembership: boolean }
  | { type: "open-booking"; origin: OriginArea | null; bookingId: string; booking?: Booking }
  | { type: "reopen-handled"; tab: AreaId }
  | { type: "open-client"; client: Client; origin: OriginArea | null }
  | { type: "client-handled" }
  | { type: "open-lead"; leadId: string; origin: OriginArea | null }
  | { type: "lead-handled" }
  | { type: "return-to-origin" }
  | { type: "back-to-dashboard" }
  | { type: "go-with-origin"; target: AreaId; origin: OriginArea }
  | { type: "open-gallery"; gallery: OpenGallery }
  /** A notification opened: the drawer, the settings menu and the payouts page close. */
  | { type: "notification-opened" }
  /** A gallery opened from a notification, with its notes or activity asked to open. */
  | {
      type: "open-gallery-from-notification";
      gallery: OpenGallery;
      openNotes: boolean;
      openActivity: boolean;
      highlightFileName: string | null;
    }
  | { type: "gallery-back"; wizardReturnTarget: ReopenBooking | null }
  /** The wizard made or chose a gallery: it opens while its detail loads. */
  | { type: "collection-created"; gallery: OpenGallery; pending: PendingCollection }
  | { type: "collection-ready" }
  | { type: "notes-consumed" }
  | { type: "activity-consumed" }
  | { type: "highlight-consumed" }
  | { type: "refresh-galleries" }
  | { type: "refresh-clients" }
  | { type: "refresh-money" }
  | { type: "open-album"; albumId: string; focusTarget?: AlbumFocusTarget | null }
  | { type: "album-open-consumed" }
  | { type: "start-album"; config: AlbumCreateConfig }
  | { type: "album-config-consumed" }
  /** Photo Album from the keyboard: the studio settings menu and the payouts page close. */
  | { type: "open-album-area" }
  | { type: "open-settings-menu" }
  | { type: "close-settings-menu" }
  | { type: "open-settings-section"; section: string; fromMenu: boolean }
  | { type: "close-settings-overlay" }
  | { type: "back-to-settings-menu" }
  | { type: "toggle-notifications" }
  | { type: "close-notifications" }
  | { type: "ask-leave-booking"; booking: Booking }
  | { type: "close-leave-booking" }
  /** The upload flow waits for edits to deliver into this gallery. */
  | { type: "delivery-armed"; galleryId: string }
  | { type: "delivery-ended" };

const OVERLAYS: readonly string[] = ["payouts", "gallery", "team", "notifications"];

/** Settings overlays, the menu and the drawer close on every navigation. */
function closeLayers(state: FrameState): FrameState {
  return {
    ...state,
    studioSettingsMenuOpen: false,
    settingsOverlay: null,
    settingsFromMenu: false,
    notificationsOpen: false,
  };
}

function closeGallery(state: FrameState): FrameState {
  return {
    ...state,
    openGallery: null,
    openNotesFor: null,
    openActivityFor: null,
    activityHighlightFileName: null,
    pendingCollection: null,
  };
}

const SETTINGS_AREAS: readonly AreaId[] = ["studio", "ratecard", "scheduling"];

/** The studio settings are what the user sees: the menu, a page over the area, or a settings area. */
export function settingsShown(state: FrameState): boolean {
  return (
    state.studioSettingsMenuOpen ||
    state.settingsOverlay !== null ||
    SETTINGS_AREAS.includes(state.area)
  );
}

/** The gallery shown in the area, if any. */
export function shownGalleryId(state: FrameState): string | null {
  return state.area === "selections" ? (state.openGallery?.galleryId ?? null) : null;
}

/** A delivery ends by whatever path its gallery stops being the one shown. */
function dropLeftDelivery(state: FrameState): FrameState {
  const id = state.deliveryGalleryId;
  return id === null || id === shownGalleryId(state)
    ? state
    : { ...state, deliveryGalleryId: null };
}

export function frameReducer(state: FrameState, action: FrameAction): FrameState {
  const next = frameStep(state, action);
  return next === state ? state : dropLeftDelivery(next);
}

function frameStep(state: FrameState, action: FrameAction): FrameState {
  switch (action.type) {
    case "navigate": {
      const plan = planNavigation(state.area, action.target, action.source);
      const next = { ...closeLayers(state), ...plan.state };
      return plan.closeOpenGallery ? closeGallery(next) : next;
    }
    case "guard":
      return { ...state, area: action.area };
    case "workspace-changed":
      return { ...closeGallery(closeLayers(state)), ...workspaceLanding(action.inMembership) };
    case "open-booking": {
      const reopen: ReopenBooking = { tab: "collaboration", bookingId: action.bookingId };
      if (action.booking) reopen.booking = action.booking;
      return {
        ...state,
        area: "collaboration",
        originArea: action.origin,
        pendingReopenBooking: reopen,
      };
    }
    case "reopen-handled":
      // Only the screen the request was meant for may clear it.
      return state.pendingReopenBooking?.tab === action.tab
        ? { ...state, pendingReopenBooking: null }
        : state;
    case "open-client":
      return {
        ...state,
        area: "clients",
        originArea: action.origin,
        pendingOpenClient: action.client,
      };
    case "client-handled":
      return { ...state, pendingOpenClient: null };
    case "open-lead":
      return {
        ...state,
        area: "clients",
        originArea: action.origin,
        pendingOpenLeadId: action.leadId,
      };
    case "lead-handled":
      return { ...state, pendingOpenLeadId: null };
    case "return-to-origin":
      return state.originArea
        ? { ...state, area: state.originArea, originArea: null }
        : { ...state, ...backToDashboard() };
    case "back-to-dashboard":
      return { ...state, ...backToDashboard() };
    case "go-with-origin":
      return { ...state, area: action.target, originArea: action.origin };
    case "open-gallery":
      return {
        ...state,
        area: "selections",
        openGallery: action.gallery,
        pendingCollection: null,
      };
    case "collection-created":
      return {
        ...state,
        area: "selections",
        openGallery: action.gallery,
        pendingCollection: action.pending,
      };
    case "notification-opened":
      return {
        ...state,
        notificationsOpen: false,
        studioSettingsMenuOpen: false,
        settingsOverlay: state.settingsOverlay === "payouts" ? null : state.settingsOverlay,
      };
    case "open-gallery-from-notification": {
      const id = action.gallery.galleryId;
      return {
        ...state,
        area: "selections",
        openGallery: action.gallery,
        pendingCollection: null,
        openNotesFor: action.openNotes ? id : null,
        openActivityFor: action.openActivity ? id : null,
        activityHighlightFileName: action.highlightFileName,
        galleryRefreshTrigger: state.galleryRefreshTrigger + 1,
      };
    }
    case "gallery-back": {
      const plan = galleryBack(
        { area: state.area, originArea: state.originArea },
        action.wizardReturnTarget,
      );
      return {
        ...closeGallery(state),
        ...plan.state,
        pendingReopenBooking: plan.reopen ?? state.pendingReopenBooking,
      };
    }
    case "collection-ready":
      return { ...state, pendingCollection: null };
    case "notes-consumed":
      return { ...state, openNotesFor: null };
    case "activity-consumed":
      return { ...state, openActivityFor: null };
    case "highlight-consumed":
      return { ...state, activityHighlightFileName: null };
    case "refresh-galleries":
      return { ...state, galleryRefreshTrigger: state.galleryRefreshTrigger + 1 };
    case "refresh-clients":
      return { ...state, clientsRefreshNonce: state.clientsRefreshNonce + 1 };
    case "refresh-money":
      return { ...state, moneyRefreshNonce: state.moneyRefreshNonce + 1 };
    case "open-album":
      return {
        ...state,
        area: "album",
        openAlbumId: action.albumId,
        albumFocusTarget: action.focusTarget ?? null,
      };
    case "album-open-consumed":
      return { ...state, openAlbumId: null, albumFocusTarget: null };
    case "start-album":
      return { ...state, area: "album", albumCreateConfig: action.config };
    case "album-config-consumed":
      return { ...state, albumCreateConfig: null };
    case "open-album-area":
      return {
        ...state,
        area: "album",
        studioSettingsMenuOpen: false,
        settingsOverlay: state.settingsOverlay === "payouts" ? null : state.settingsOverlay,
        settingsFromMenu: false,
      };
    case "open-settings-menu":
      return {
        ...state,
        studioSettingsMenuOpen: true,
        settingsOverlay: null,
        settingsFromMenu: false,
        notificationsOpen: false,
        settingsReturnArea: state.area,
      };
    case "close-settings-menu":
      return {
        ...state,
        studioSettingsMenuOpen: false,
        settingsFromMenu: false,
        area: state.settingsReturnArea,
      };
    case "open-settings-section": {
      if (OVERLAYS.includes(action.section)) {
        return {
          ...state,
          settingsOverlay: action.section as SettingsOverlay,
          settingsFromMenu: action.fromMenu,
          studioSettingsMenuOpen: false,
        };
      }
      // Rate card and scheduling are areas of their own; every other page is the studio page.
      const area: AreaId =
        action.section === "ratecard" || action.section === "scheduling"
          ? action.section
          : "studio";
      return {
        ...state,
        area,
        studioSettingsMenuOpen: false,
        settingsOverlay: null,
        settingsFromMenu: action.fromMenu,
      };
    }
    case "close-settings-overlay":
      return { ...state, settingsOverlay: null, settingsFromMenu: false };
    case "back-to-settings-menu":
      return { ...state, settingsOverlay: null, studioSettingsMenuOpen: true };
    case "toggle-notifications":
      return { ...state, notificationsOpen: !state.notificationsOpen };
    case "close-notifications":
      return { ...state, notificationsOpen: false };
    case "ask-leave-booking":
      return { ...state, leavingBooking: action.booking };
    case "close-leave-booking":
      return { ...state, leavingBooking: null };
    case "delivery-armed":
      return { ...state, deliveryGalleryId: action.galleryId };
    case "delivery-ended":
      return { ...state, deliveryGalleryId: null };
  }
}
