import { describe, expect, it } from "vitest";
import { updateCheckButton } from "./app_update_card";

type Updater = Parameters<typeof updateCheckButton>[0];
const idle: Updater = { status: "idle", version: null, error: null, justConfirmedLatest: false };

describe("update check button", () => {
  it.each<[string, Partial<Updater>, string, boolean]>([
    ["checking", { status: "checking", error: "old" }, "Checking…", false],
    [
      "an update found",
      { status: "available", version: "2.1.0", justConfirmedLatest: true },
      "Update 2.1.0 found",
      false,
    ],
    ["downloading", { status: "downloading", version: "2.1.0" }, "Update 2.1.0 found", false],
    ["confirmed latest", { justConfirmedLatest: true, error: "old" }, "You're up to date", true],
    ["a recorded error", { error: "offline" }, "Couldn't check — try again", true],
    ["nothing yet", {}, "Check for updates", true],
  ])("%s", (_name, state, label, enabled) => {
    expect(updateCheckButton({ ...idle, ...state })).toMatchObject({ label, enabled });
  });
});
