// The editor's guided tour: one step for each part of the editor window, in the order a first
// album is usually worked through. Steps whose part is not on screen are skipped or wait.
import type { GuidedTourDef } from "../../../ui";

export const ALBUM_EDITOR_TOUR_ID = "album-editor-v2";

/** How long after the window opens the tour appears for the first time. */
export const EDITOR_TOUR_DELAY_MS = 600;

export function buildAlbumEditorTour(modKey: string): GuidedTourDef {
  // "Ctrl+" reads as "Ctrl" before "-click"; the Apple sign stands alone either way.
  const mod = modKey.replace(/\+$/, "");
  return {
    id: ALBUM_EDITOR_TOUR_ID,
    steps: [
      {
        id: "intro",
        title: "Welcome to your album",
        body: "The AI's design is a starting point. Here's how to make it yours — it takes a minute.",
      },
      {
        id: "timeline",
        target: "editor-timeline",
        advance: { type: "click" },
        padding: 4,
        title: "Your spreads",
        body: "Every spread of the album, in order. Click one to open it; drag to reorder, and the padlock keeps a spread as it is when you regenerate.",
      },
      {
        id: "canvas",
        target: "editor-canvas",
        padding: 0,
        title: "The open spread",
        body: "Drag a photo inside its frame to choose what shows, drag one photo onto another to swap them, and right-click a photo for more.",
      },
      {
        id: "empty",
        target: "editor-empty-spread",
        optional: true,
        padding: 6,
        title: "A spread with no photos",
        body: "An empty page suggests the photos that would fit it best. Use them with one click, or drag your own in from the tray.",
      },
      {
        id: "cycle",
        target: "editor-layout-counter",
        advance: { type: "key", keys: ["R", "r", "ArrowDown", "ArrowUp"], label: "R" },
        optional: true,
        title: "Try another layout",
        body: "R, or ↑ and ↓, steps through other layouts for the same photos. Shift+R goes back.",
      },
      {
        id: "templates",
        target: "editor-page-templates",
        optional: true,
        padding: 4,
        title: "Page templates",
        body: "Pick a template for one page on its own; the photos move into its frames.",
      },
      {
        id: "tray",
        target: "editor-tray",
        padding: 0,
        title: "Your photos",
        body: `Every photo of the album, the ones not placed yet first. Drag one onto a frame or a spread; ${mod}-click picks several.`,
      },
      {
        id: "layouts",
        target: "editor-inspector-layouts",
        optional: true,
        title: "Layouts, as pictures",
        body: "The best layouts for this spread's photos, drawn small. Click one to use it.",
      },
      {
        id: "spacing",
        target: "editor-spacing",
        optional: true,
        title: "Spacing between photos",
        body: "One gap for the whole album, so every spread matches.",
      },
      {
        id: "guides",
        target: "editor-print-guides",
        optional: true,
        title: "Print safety",
        body: "The guides show where the lab trims. Keep faces and text inside them.",
      },
      {
        id: "flip",
        target: "editor-view-switch",
        padding: 4,
        title: "Flip through it like the real book",
        body: "Overview shows every spread at once; Flip turns the pages as your client will.",
      },
      {
        id: "share",
        target: "editor-share",
        optional: true,
        title: "Send it to your client",
        body: "Share publishes a link where your client pages through the album and leaves comments.",
      },
      {
        id: "feedback",
        target: "editor-feedback",
        optional: true,
        title: "Client feedback lands here",
        body: "Comments, swap requests and approval come back here, each pointing at its spread.",
      },
      {
        id: "check",
        target: "editor-check",
        optional: true,
        title: "Check before printing",
        body: "Low-resolution photos, empty pages and faces near the trim are listed before you export.",
      },
      {
        id: "export",
        target: "editor-export",
        optional: true,
        title: "Export print files",
        body: "Export writes print-ready files for your lab, the cover as one wrap.",
      },
      {
        id: "shortcuts",
        target: "editor-shortcuts",
        optional: true,
        title: "Shortcuts",
        body: `Press ? for every key. ${modKey}Z undoes, ${modKey}S saves now — and the album saves itself anyway.`,
      },
      {
        id: "done",
        title: "You're all set",
        body: "Replay this guide any time from the ? button in the toolbar.",
      },
    ],
  };
}
