// What the shortcuts sheet lists, with key caps written for the system the editor runs on.
export interface SheetRow {
  /** The key caps, in the order they are pressed or held. */
  keys: string[];
  text: string;
}

const caps = (...keys: string[]) => keys;

export function shortcutSheet(apple: boolean): { title: string; rows: SheetRow[] }[] {
  const mod = apple ? "⌘" : "Ctrl+";
  const shift = apple ? "⇧" : "Shift";
  const back = apple ? "⌫" : "Backspace";
  return [
    {
      title: "Spreads",
      rows: [
        { keys: caps("←", "→"), text: "Previous / next spread" },
        { keys: caps("Home", "End"), text: "First / last spread" },
        { keys: caps(mod, shift, "N"), text: "New spread after this one" },
        { keys: caps(mod, "D"), text: "Duplicate spread" },
        { keys: caps(mod, back), text: "Delete spread" },
      ],
    },
    {
      title: "Layouts",
      rows: [
        { keys: caps("↑", "↓"), text: "Previous / next layout" },
        { keys: caps("R"), text: "Next layout" },
        { keys: caps(shift, "R"), text: "Previous layout" },
      ],
    },
    {
      title: "Photos",
      rows: [
        { keys: caps(back), text: "Remove photo, re-lay the spread" },
        { keys: caps(shift, back), text: "Remove photo, keep the empty frame" },
        { keys: caps("←", "↑", "↓", "→"), text: "Nudge the selected frame" },
        { keys: caps("drag"), text: "Move the picture inside its frame" },
        { keys: caps("scroll"), text: "Same, on the selected photo" },
        { keys: caps(shift, "drag"), text: "Move the frame itself" },
        { keys: caps("Esc"), text: "Deselect" },
      ],
    },
    {
      title: "View & general",
      rows: [
        { keys: caps(mod, "+"), text: "Zoom in" },
        { keys: caps(mod, "−"), text: "Zoom out" },
        { keys: caps(mod, "0"), text: "Fit to window" },
        { keys: caps("Space", "drag"), text: "Pan the view" },
        { keys: caps(mod, "Z"), text: "Undo" },
        { keys: caps(mod, shift, "Z"), text: "Redo" },
        { keys: caps("?"), text: "This sheet" },
      ],
    },
  ];
}

export const COMING_FROM_ELSEWHERE: [string, string][] = [
  [
    "Start with an empty album and drag photos in",
    "Choose “Or start from scratch” under Generate when you set up the album. Drag photos onto ＋ in the timeline to add spreads.",
  ],
  [
    "Auto-design the whole album",
    "Generate album. Any spread can then be changed by hand — your changes are kept if you regenerate.",
  ],
  ["Step through layouts with the arrow keys", "The same: ↑ / ↓, or R and Shift+R."],
  ["Swap two photos by dragging one onto the other", "The same, on the spread."],
  ["Pin a spread so auto-design leaves it alone", "The padlock on the spread in the timeline."],
  [
    "Send the album to the client to proof",
    "Share. Comments, swap requests and approval come back to Feedback.",
  ],
  [
    "Export for the lab",
    "Export writes print-ready files; the cover goes out as one wrap — back, spine, front — at the spine width you set.",
  ],
];
