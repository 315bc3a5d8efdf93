import { describe, expect, it, vi } from "vitest";
import { areaVisibility, type AreaVisibility } from "../lib";
import { commandPaletteItems, filterCommands, type PaletteActions } from "./palette_commands";
import { frameShortcut, type ShortcutContext } from "./frame_shortcuts";

const OWN: AreaVisibility = areaVisibility({
  user: {},
  membership: null,
  canCreateBookings: false,
  sharedBookingCount: 0,
});
const NO_CRM: AreaVisibility = { ...OWN, showStudioCrm: false, showMoney: false };
const MEMBER: AreaVisibility = {
  ...OWN,
  inMembership: true,
  showHome: false,
  showStudioCrm: false,
  showMoney: false,
  showAlbums: false,
  showCollaboration: false,
};

const actions = (): PaletteActions => ({
  goTo: vi.fn(),
  focusAlbum: vi.fn(),
  toggleNotifications: vi.fn(),
  openSettings: vi.fn(),
  signOut: vi.fn(),
});

const ids = (visibility: AreaVisibility, query = "", mod = "Ctrl+") =>
  filterCommands(commandPaletteItems(visibility, mod, actions()), query).map((c) => c.id);

describe("the palette's commands", () => {
  it.each([
    [
      "the own studio",
      OWN,
      [
        "nav-home",
        "nav-selections",
        "nav-collaboration",
        "nav-timesheet",
        "nav-clients",
        "nav-money",
        "nav-album",
        "focus-album",
        "notifications",
        "settings",
        "sign-out",
      ],
    ],
    ["a membership", MEMBER, ["nav-selections", "nav-timesheet", "notifications", "sign-out"]],
  ])("in %s", (_, visibility, expected) => {
    expect(ids(visibility)).toEqual(expected);
  });

  it.each([
    ["People and Money shown", OWN, "Ctrl+", "Ctrl+5"],
    ["People and Money hidden", NO_CRM, "Ctrl+", "Ctrl+3"],
    ["on an Apple platform", NO_CRM, "⌘", "⌘3"],
  ])("Photo Album's hint with %s", (_, visibility, mod, hint) => {
    const album = commandPaletteItems(visibility, mod, actions()).find((c) => c.id === "nav-album");
    expect(album?.hint).toBe(hint);
  });

  it.each([
    ["Ctrl+", "Ctrl+Shift+A"],
    ["⌘", "⌘⇧A"],
  ])("the open album's hint with %j", (mod, hint) => {
    const focus = commandPaletteItems(OWN, mod, actions()).find((c) => c.id === "focus-album");
    expect(focus?.hint).toBe(hint);
  });

  it.each([
    ["crm", ["nav-clients"]],
    ["  CRM ", ["nav-clients"]],
    [
      "navigate",
      [
        "nav-home",
        "nav-selections",
        "nav-collaboration",
        "nav-timesheet",
        "nav-clients",
        "nav-money",
        "nav-album",
      ],
    ],
    ["ctrl+1", ["nav-selections"]],
    ["payouts", ["nav-money"]],
    ["zzz", []],
  ])("the query %j leaves %j", (query, expected) => {
    expect(ids(OWN, query)).toEqual(expected);
  });

  it("finds Galleries by the Command sign and 1 on an Apple platform", () => {
    expect(ids(OWN, "⌘1", "⌘")).toEqual(["nav-selections"]);
  });

  it("runs the frame's action for each command", () => {
    const given = actions();
    const items = commandPaletteItems(OWN, "Ctrl+", given);
    for (const item of items) item.run();
    expect(given.goTo).toHaveBeenCalledTimes(7);
    expect(given.goTo).toHaveBeenCalledWith("clients");
    expect(given.focusAlbum).toHaveBeenCalledOnce();
    expect(given.toggleNotifications).toHaveBeenCalledOnce();
    expect(given.openSettings).toHaveBeenCalledOnce();
    expect(given.signOut).toHaveBeenCalledOnce();
  });
});

describe("the window's shortcuts", () => {
  const calm: ShortcutContext = {
    paletteOpen: false,
    inEditable: false,
    peopleShown: true,
    galleryOpen: false,
    dialogOpen: false,
  };
  const press = (key: string, mods: Partial<KeyboardEvent> = {}) => ({
    key,
    metaKey: false,
    ctrlKey: true,
    shiftKey: false,
    altKey: false,
    defaultPrevented: false,
    ...mods,
  });

  it.each([
    ["Ctrl+K", press("k"), calm, "toggle-palette"],
    ["Ctrl+Shift+K", press("K", { shiftKey: true }), calm, "toggle-palette"],
    ["Ctrl+K in a text field", press("k"), { ...calm, inEditable: true }, "toggle-palette"],
    [
      "Cmd+K with the palette open",
      press("k", { ctrlKey: false, metaKey: true }),
      { ...calm, paletteOpen: true },
      "toggle-palette",
    ],
    ["Ctrl+Shift+A", press("A", { shiftKey: true }), calm, "focus-album"],
    ["Ctrl+Alt+Shift+A", press("A", { shiftKey: true, altKey: true }), calm, null],
    ["Ctrl+1", press("1"), calm, "go-selections"],
    ["Ctrl+1 in a text field", press("1"), { ...calm, inEditable: true }, null],
    ["Ctrl+2 with the palette open", press("2"), { ...calm, paletteOpen: true }, null],
    ["Ctrl+2", press("2"), calm, "go-collaboration"],
    ["Ctrl+3 while People is shown (the menu's)", press("3"), calm, null],
    ["Ctrl+3 while People is hidden", press("3"), { ...calm, peopleShown: false }, "go-album"],
    ["Ctrl+4 (the menu's)", press("4"), calm, null],
    ["Ctrl+U", press("u"), calm, "add-files"],
    ["Ctrl+Shift+U", press("U", { shiftKey: true }), calm, null],
    [
      "Escape in an open gallery",
      press("Escape", { ctrlKey: false }),
      { ...calm, galleryOpen: true },
      "close-gallery",
    ],
    ["Escape in the gallery list", press("Escape", { ctrlKey: false }), calm, null],
    [
      "Escape under a dialog",
      press("Escape", { ctrlKey: false }),
      { ...calm, galleryOpen: true, dialogOpen: true },
      null,
    ],
    ["a plain 1", press("1", { ctrlKey: false }), calm, null],
    ["a key already handled", press("k", { defaultPrevented: true }), calm, null],
  ])("%s claims %j", (_, event, context, expected) => {
    expect(frameShortcut(event, context)).toBe(expected);
  });
});
