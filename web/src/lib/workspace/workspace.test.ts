import { describe, expect, it } from "vitest";
import type { StudioMembership } from "../api";
import { workspaceOptions } from "./permissions";
import {
  currentWorkspaceOption,
  initialWorkspaceId,
  isSwitching,
  loadWorkspaceId,
  membershipsAnswerApplies,
  resolveWorkspace,
  saveWorkspaceId,
  workspaceCanCreateBookings,
  type KeyValueStorage,
} from "./workspace";

class MemoryStorage implements KeyValueStorage {
  readonly items = new Map<string, string>();
  failWrites = false;

  constructor(entries: Record<string, string> = {}) {
    for (const [key, value] of Object.entries(entries)) this.items.set(key, value);
  }
  getItem(key: string) {
    return this.items.get(key) ?? null;
  }
  setItem(key: string, value: string) {
    if (this.failWrites) throw new Error("quota exceeded");
    this.items.set(key, value);
  }
  removeItem(key: string) {
    this.items.delete(key);
  }
}

const unreadable: KeyValueStorage = {
  getItem: () => {
    throw new Error("denied");
  },
  setItem: () => {
    throw new Error("denied");
  },
  removeItem: () => {
    throw new Error("denied");
  },
};

describe("the remembered workspace", () => {
  it.each([
    ["the user's own key", { "nobra_workspace_id:u1": "m1", nobra_workspace_id: "m2" }, "m1"],
    ["the older bare key", { nobra_workspace_id: "m2" }, "m2"],
    ["another user's key is not read", { "nobra_workspace_id:u2": "m3" }, null],
    ["nothing stored", {}, null],
  ])("load: %s", (_case, entries, expected) => {
    expect(loadWorkspaceId(new MemoryStorage(entries), "u1")).toBe(expected);
  });

  it("load treats unreadable storage as empty", () => {
    expect(loadWorkspaceId(unreadable, "u1")).toBeNull();
  });

  it("save writes the user's key and retires the bare one", () => {
    const storage = new MemoryStorage({ nobra_workspace_id: "m2", "nobra_workspace_id:u2": "m9" });
    saveWorkspaceId(storage, "u1", "own");
    expect(Object.fromEntries(storage.items)).toStrictEqual({
      "nobra_workspace_id:u1": "own",
      "nobra_workspace_id:u2": "m9",
    });
  });

  it("a failed save keeps the bare key as the fallback", () => {
    const storage = new MemoryStorage({ nobra_workspace_id: "m2" });
    storage.failWrites = true;
    expect(() => saveWorkspaceId(storage, "u1", "own")).not.toThrow();
    expect(loadWorkspaceId(storage, "u1")).toBe("m2");
    expect(() => saveWorkspaceId(unreadable, "u1", "own")).not.toThrow();
  });

  it.each([
    ["signed out", null, { "nobra_workspace_id:u1": "m1" }, "own"],
    ["nothing remembered", "u1", {}, "own"],
    ["remembered studio", "u1", { "nobra_workspace_id:u1": "m1" }, "m1"],
  ])("initial choice: %s", (_case, userId, entries, expected) => {
    expect(initialWorkspaceId(new MemoryStorage(entries), userId)).toBe(expected);
  });
});

describe("the active workspace", () => {
  const m1: StudioMembership = { id: "m1", default_role: "collaborator" };

  it.each([
    ["own", [m1], { type: "own" }],
    ["m1", [m1], { type: "membership", membership: m1 }],
    ["m1", [], { type: "own" }],
    ["gone", [m1], { type: "own" }],
  ])("%s among %j", (chosen, memberships, expected) => {
    expect(resolveWorkspace(chosen, memberships)).toStrictEqual(expected);
  });

  it.each([
    ["own studio never waits", "own", [], false, false],
    ["remembered studio before the list", "m1", [], false, true],
    ["remembered studio in the list", "m1", [m1], false, false],
    ["studio gone after loading", "m1", [], true, false],
  ])("switching: %s", (_case, chosen, memberships, loaded, expected) => {
    expect(isSwitching(chosen, memberships, loaded)).toBe(expected);
  });

  it.each([
    ["own studio", { type: "own" } as const, true],
    [
      "viewer despite the flag",
      {
        type: "membership",
        membership: {
          id: "m",
          default_role: "viewer",
          default_permissions: { canCreateBookings: true },
        },
      } as const,
      false,
    ],
    [
      "collaborator with the snake_case flag",
      {
        type: "membership",
        membership: {
          id: "m",
          default_role: "collaborator",
          default_permissions: { can_create_bookings: true },
        },
      } as const,
      true,
    ],
    [
      "membership without the flag",
      { type: "membership", membership: { id: "m" } } as const,
      false,
    ],
  ])("bookings may be created: %s", (_case, workspace, expected) => {
    expect(workspaceCanCreateBookings(workspace)).toBe(expected);
  });

  it.each([
    ["u1", "u1", true],
    ["u1", "u2", false],
    ["u1", null, false],
  ])(
    "a memberships answer for %s while %s is signed in applies: %s",
    (asked, current, expected) => {
      expect(membershipsAnswerApplies(asked, current)).toBe(expected);
    },
  );

  it("an unknown active id shows the own studio", () => {
    const options = workspaceOptions({ studioName: "Mine" }, [m1]);
    expect(currentWorkspaceOption(options, "m1")?.id).toBe("m1");
    expect(currentWorkspaceOption(options, "gone")?.name).toBe("Mine");
  });
});
