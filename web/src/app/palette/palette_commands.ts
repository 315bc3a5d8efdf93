// The command palette's commands for what the workspace shows, and how a query narrows them.
import type { AreaId, AreaVisibility } from "../lib";

export type PaletteGroup = "Navigate" | "Actions";

export interface PaletteCommand {
  id: string;
  label: string;
  group: PaletteGroup;
  /** The shortcut shown at the right. */
  hint?: string;
  keywords?: readonly string[];
  run: () => void;
}

export interface PaletteActions {
  goTo: (area: AreaId) => void;
  focusAlbum: () => void;
  toggleNotifications: () => void;
  openSettings: () => void;
  signOut: () => void;
}

/** The only areas a "menu-navigate" event may ask for. */
export const MENU_NAVIGATE_AREAS: readonly AreaId[] = [
  "selections",
  "collaboration",
  "clients",
  "money",
  "album",
];

/** The palette's commands in their order; `mod` is the modifier's label ("Ctrl+" or "⌘"). */
export function commandPaletteItems(
  visibility: AreaVisibility,
  mod: string,
  actions: PaletteActions,
): PaletteCommand[] {
  const crm = visibility.showStudioCrm;
  const go = (area: AreaId) => () => actions.goTo(area);
  const rows: (PaletteCommand | false)[] = [
    visibility.showHome && {
      id: "nav-home",
      label: "Dashboard",
      group: "Navigate",
      keywords: ["home", "upcoming"],
      run: go("home"),
    },
    {
      id: "nav-selections",
      label: "Galleries",
      group: "Navigate",
      hint: `${mod}1`,
      keywords: ["gallery", "uploads"],
      run: go("selections"),
    },
    visibility.showCollaboration && {
      id: "nav-collaboration",
      label: "Bookings",
      group: "Navigate",
      hint: `${mod}2`,
      keywords: ["jobs", "pipeline"],
      run: go("collaboration"),
    },
    visibility.showTimesheet && {
      id: "nav-timesheet",
      label: "Timesheet",
      group: "Navigate",
      keywords: ["schedule", "calendar", "studio", "rooms"],
      run: go("timesheet"),
    },
    crm && {
      id: "nav-clients",
      label: "People",
      group: "Navigate",
      hint: `${mod}3`,
      keywords: ["clients", "crm"],
      run: go("clients"),
    },
    crm && {
      id: "nav-money",
      label: "Money",
      group: "Navigate",
      hint: `${mod}4`,
      keywords: ["cash", "expenses", "payouts"],
      run: go("money"),
    },
    visibility.showAlbums && {
      id: "nav-album",
      label: "Photo Album",
      group: "Navigate",
      hint: `${mod}${crm ? "5" : "3"}`,
      keywords: ["design", "print"],
      run: go("album"),
    },
    visibility.showAlbums && {
      id: "focus-album",
      label: "Go to open album",
      group: "Actions",
      hint: mod === "⌘" ? `${mod}⇧A` : `${mod}Shift+A`,
      keywords: ["album", "editor", "window", "photobook", "focus", "switch"],
      run: actions.focusAlbum,
    },
    {
      id: "notifications",
      label: "Notifications",
      group: "Actions",
      keywords: ["inbox", "alerts"],
      run: actions.toggleNotifications,
    },
    visibility.showHome && {
      id: "settings",
      label: "Settings",
      group: "Actions",
      hint: `${mod},`,
      keywords: ["preferences", "studio"],
      run: actions.openSettings,
    },
    {
      id: "sign-out",
      label: "Sign out",
      group: "Actions",
      keywords: ["logout"],
      run: actions.signOut,
    },
  ];
  return rows.filter((row): row is PaletteCommand => row !== false);
}

/** The commands whose label, hint, group and keywords contain the trimmed, lower-cased query. */
export function filterCommands(items: readonly PaletteCommand[], query: string): PaletteCommand[] {
  const needle = query.trim().toLowerCase();
  if (needle === "") return [...items];
  return items.filter((item) =>
    [item.label, item.hint ?? "", item.group, ...(item.keywords ?? [])]
      .join(" ")
      .toLowerCase()
      .includes(needle),
  );
}
