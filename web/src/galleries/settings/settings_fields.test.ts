// Runs under several time zones (see scripts/test-timezones.sh): times of the picks are shown as dates.
import { describe, expect, it } from "vitest";
import {
  digitsOnly,
  pickLimitOf,
  picksStatusLine,
  selectionLimitOf,
  type MomentsRecord,
} from "./settings_fields";

describe("selection limit field", () => {
  it.each([
    ["12a5", "125"],
    ["99999", "9999"],
    ["-3", "3"],
  ])("typing %s keeps %s", (typed, kept) => {
    expect(digitsOnly(typed, 4)).toBe(kept);
  });

  it.each([
    ["00", 0],
    ["", 0],
    ["  ", 0],
    ["12", 12],
    ["2.6", 3],
    ["abc", 0],
  ])("%j is saved as %i", (text, saved) => {
    expect(selectionLimitOf(text)).toBe(saved);
  });

  it.each([
    ["0", null],
    ["1", 1],
    ["200", 200],
    ["201", null],
    ["", null],
  ])("a pick limit of %j is %s", (text, limit) => {
    expect(pickLimitOf(text)).toBe(limit);
  });
});

describe("photobook picks status", () => {
  const base: MomentsRecord = { status: "open", photo_ids: [], event_ids: [], photo_limit: 60 };
  it.each([
    [{ status: "submitted" }, null],
    [{ pick_count: 12 }, "Picking · 12 of 60"],
    // Midday of the local Mar 4, which is Mar 4 in every zone the user may be in.
    [
      { invited_at: new Date(2026, 2, 4, 12).toISOString() },
      "Emailed Mar 4. Waiting for their picks.",
    ],
    [
      { client_has_email: false },
      "On. Your client has no email on file, so share the gallery link for them to pick.",
    ],
    [{ delivered_collection_count: 2 }, "On. Your client can pick from the gallery."],
    [{}, "On. We'll email your client when you publish."],
  ] as const)("%j reads %j", (fields, line) => {
    expect(picksStatusLine({ ...base, ...fields })).toBe(line);
  });
});
