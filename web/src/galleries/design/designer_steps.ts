// The gallery designer's decisions that do not need React: what Escape closes, the hints under
// the preview and the cover date, the music row's words, whether an order really changed, and
// how fullscreen hides and restores the panels.
import type { SelectionDesign } from "../../lib";

/** The gallery's music as the designer holds it. */
export interface DesignMusic {
  source: string | null;
  url: string | null;
  trackName: string | null;
  start: number | null;
  end: number | null;
}

export const NO_MUSIC: DesignMusic = {
  source: null,
  url: null,
  trackName: null,
  start: null,
  end: null,
};

export function musicOf(design: SelectionDesign): DesignMusic {
  return {
    source: (design.music_source as string | null) ?? null,
    // A stored upload plays from its key, like a linked track from its address.
    url: (design.music_url as string | null) ?? (design.music_storage_key as string | null) ?? null,
    trackName: (design.music_track_name as string | null) ?? null,
    start: (design.music_start_seconds as number | null) ?? null,
    end: (design.music_end_seconds as number | null) ?? null,
  };
}

export const hasMusic = (music: DesignMusic) => !!music.source || !!music.url;

/** The music row's two lines: the track's name, then its link or where it plays. */
export function musicLines(music: DesignMusic): { title: string; detail: string } {
  return {
    title: music.trackName || (music.source === "upload" ? "Uploaded track" : "Linked track"),
    detail:
      music.source === "link" && !music.trackName
        ? (music.url ?? "")
        : "Plays in the client gallery",
  };
}

/** A preview plays the chosen stretch once; a track without one loops. */
export const musicLoops = (music: DesignMusic) => music.start === null && music.end === null;

/** What one press of Escape closes: the innermost layer first, the designer last. */
export type EscapeStep = "close-menu" | "clear-selection" | "leave-fullscreen" | "close";

export function escapeStep(facts: {
  menuOpen: boolean;
  selectedCount: number;
  fullscreen: boolean;
}): EscapeStep {
  if (facts.menuOpen) return "close-menu";
  if (facts.selectedCount > 0) return "clear-selection";
  if (facts.fullscreen) return "leave-fullscreen";
  return "close";
}

export function designerHint(facts: {
  draggable: boolean;
  selectedCount: number;
  rearranging: boolean;
}): string {
  if (!facts.draggable) return "Right-click to set cover";
  if (facts.selectedCount > 0) return `${facts.selectedCount} selected · Drag to swap together`;
  return facts.rearranging
    ? "Click to select several · Drag to swap"
    : "Click to select several · Drag to swap · Right-click to set cover";
}

/** The line under the cover date: whose date shows, and what clearing it does. */
export function coverDateHint(customDate: string | null, bookingDate: string | null): string {
  if (customDate)
    return bookingDate
      ? "Custom date · clear to use the booking date"
      : "Custom date · clear to hide the date";
  return bookingDate ? "Using the booking date" : "Shown above the title on the cover";
}

/** A drag that put every photo back where it was saves nothing. */
export function sameOrder(
  before: readonly { fileName: string }[],
  after: readonly { fileName: string }[],
): boolean {
  return before.length === after.length && before.every((p, i) => p.fileName === after[i].fileName);
}

/** The designer's panels: fullscreen hides both and restores them as they were. */
export interface DesignerLayout {
  fullscreen: boolean;
  controlsCollapsed: boolean;
  sidebarCollapsed: boolean;
  /** The panels as they were when fullscreen began. */
  before: { controls: boolean; sidebar: boolean };
}

export function fullscreenToggled(layout: DesignerLayout): DesignerLayout {
  if (!layout.fullscreen) {
    return {
      fullscreen: true,
      controlsCollapsed: true,
      sidebarCollapsed: true,
      before: { controls: layout.controlsCollapsed, sidebar: layout.sidebarCollapsed },
    };
  }
  return {
    ...layout,
    fullscreen: false,
    controlsCollapsed: layout.before.controls,
    sidebarCollapsed: layout.before.sidebar,
  };
}
