// What the shortcuts sheet lists, with key caps written for the system the editor runs on.
export interface SheetRow {
  keys: string;
  text: string;
}

export function shortcutSheet(apple: boolean): { title: string; rows: SheetRow[] }[] {
  const mod = apple ? "⌘" : "Ctrl+";
  const shift = apple ? "⇧" : "Shift";
  const back = apple ? "⌫" : "Backspace";
  return [
    {
      title: "Spreads",
      rows: [
        { keys: "← →", text: "Previous / next spread" },
        { keys: "Home End", text: "First / last spread" },
        { keys: `${mod} ${shift} N`, text: "New spread after this one" },
        { keys: `${mod} D`, text: "Duplicate spread" },
        { keys: `${mod} ${back}`, text: "Delete spread" },
      ],
    },
    {
      title: "Layouts",
      rows: [
        { keys: "↑ ↓", text: "Previous / next layout" },
        { keys: "R", text: "Next layout" },
        { keys: `${shift} R`, text: "Previous layout" },
      ],
    },
    {
      title: "Photos",
      rows: [
        { keys: back, text: "Remove photo, re-lay the spread" },
        { keys: `${shift} ${back}`, text: "Remove photo, keep the empty frame" },
        { keys: "← ↑ ↓ →", text: "Nudge the selected frame" },
        { keys: "drag", text: "Move the picture inside its frame" },
        { keys: "scroll", text: "Same, on the selected photo" },
        { keys: `${shift} drag`, text: "Move the frame itself" },
        { keys: "Esc", text: "Deselect" },
      ],
    },
    {
      title: "View & general",
      rows: [
        { keys: `${mod} +`, text: "Zoom in" },
        { keys: `${mod} −`, text: "Zoom out" },
        { keys: `${mod} 0`, text: "Fit to window" },
        { keys: "Space drag", text: "Pan the view" },
        { keys: `${mod} Z`, text: "Undo" },
        { keys: `${mod} ${shift} Z`, text: "Redo" },
        { keys: "?", text: "This sheet" },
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
