// Runs under several time zones (see scripts/test-timezones.sh): activity times are shown as local dates.
import { describe, expect, it } from "vitest";
import {
  clientNoteCount,
  deliveryEntries,
  deliveryHeader,
  formatActivityTime,
  notesByFile,
  selectionsHeader,
  sortedSelections,
} from "./activity";
import type { ClientSelection } from "./types";

const entries: ClientSelection[] = [
  {
    email: "a@x.test",
    submitted_at: "2026-03-01T10:00:00Z",
    selected_file_names: ["1.jpg", "2.jpg"],
    file_notes: [
      { file_name: "1.jpg", note: " brighter " },
      { file_name: "2.jpg", note: "   " },
    ],
  },
  {
    email: "b@x.test",
    submitted_at: "2026-03-02T10:00:00Z",
    selected_file_names: ["1.jpg"],
    file_notes: [{ file_name: "1.JPG", note: "crop" }],
  },
];

describe("client selections", () => {
  it("lists newest first and counts every note entry in the header", () => {
    expect(sortedSelections(entries).map((e) => e.email)).toEqual(["b@x.test", "a@x.test"]);
    expect(selectionsHeader(entries)).toBe("2 people · 3 photos · 3 notes");
  });

  it("leaves out notes made of spaces and groups the rest by file", () => {
    expect(clientNoteCount(entries)).toBe(2);
    const noted = notesByFile(entries, [{ file_name: "1.jpg", storage_key: "k/1.jpg" }]);
    expect(noted).toEqual([
      {
        fileName: "1.jpg",
        file: { file_name: "1.jpg", storage_key: "k/1.jpg" },
        notes: [
          { email: "a@x.test", note: "brighter" },
          { email: "b@x.test", note: "crop" },
        ],
      },
    ]);
  });
});

describe("likes and downloads", () => {
  it("drops empty likes, sorts by time and counts liked names and downloads", () => {
    const list = deliveryEntries(
      [
        {
          email: "a@x.test",
          liked_file_names: ["1.jpg", "2.jpg"],
          liked_at: "2026-03-02T00:00:00Z",
        },
        { email: "b@x.test", liked_file_names: [], liked_at: "2026-03-05T00:00:00Z" },
      ],
      [
        { email: "c@x.test", file_names: ["1.jpg"], downloaded_at: "2026-03-03T00:00:00Z" },
        { email: "d@x.test", file_names: ["2.jpg"], downloaded_at: null },
      ],
    );
    expect(list.map((e) => `${e.kind}:${e.email}`)).toEqual([
      "downloaded:c@x.test",
      "liked:a@x.test",
      "downloaded:d@x.test",
    ]);
    expect(deliveryHeader(list)).toBe("2 liked · 2 downloads");
    expect(deliveryHeader([])).toBe("");
  });

  it("formats times in US English", () => {
    const text = formatActivityTime("2026-03-05T15:07:00");
    expect(text).toBe("Mar 5, 2026 · 3:07 PM");
    expect(formatActivityTime(null)).toBe("");
  });
});
