import { describe, expect, it } from "vitest";
import { sameAnswer } from "./same_answer";

const gallery = () => ({
  _id: "g1",
  selection_status: "ready",
  files: [
    { file_name: "IMG_1.jpg", selected: true, captured_at: null, tags: ["a", "b"] },
    { file_name: "IMG_2.jpg", selected: false, captured_at: "2026-01-01T10:00:00Z", tags: [] },
  ],
  edited_files: [],
});

describe("telling two service answers apart", () => {
  it("finds two parses of the same answer equal, whatever the order of their fields", () => {
    const reordered = JSON.parse(
      '{"edited_files":[],"files":[{"tags":["a","b"],"captured_at":null,"selected":true,"file_name":"IMG_1.jpg"},' +
        '{"file_name":"IMG_2.jpg","selected":false,"captured_at":"2026-01-01T10:00:00Z","tags":[]}],' +
        '"selection_status":"ready","_id":"g1"}',
    );
    expect(sameAnswer(gallery(), JSON.parse(JSON.stringify(gallery())))).toBe(true);
    expect(sameAnswer(gallery(), reordered)).toBe(true);
  });

  it.each([
    [
      "a changed value deep in a file",
      (g: ReturnType<typeof gallery>) => (g.files[1].selected = true),
    ],
    ["a file more", (g: ReturnType<typeof gallery>) => g.files.push({ ...g.files[0] })],
    ["a field more", (g: ReturnType<typeof gallery>) => Object.assign(g.files[0], { note: "" })],
    [
      "a field less",
      (g: ReturnType<typeof gallery>) => delete (g as { edited_files?: unknown }).edited_files,
    ],
    [
      "null for an empty list",
      (g: ReturnType<typeof gallery>) => Object.assign(g, { edited_files: null }),
    ],
    [
      "an object for a list",
      (g: ReturnType<typeof gallery>) => Object.assign(g, { edited_files: {} }),
    ],
    ["a number as text", (g: ReturnType<typeof gallery>) => Object.assign(g, { _id: 1 })],
    ["a swapped pair of tags", (g: ReturnType<typeof gallery>) => g.files[0].tags.reverse()],
  ])("tells %s", (_, change) => {
    const changed = gallery();
    change(changed);
    expect(sameAnswer(gallery(), changed)).toBe(false);
    expect(sameAnswer(changed, gallery())).toBe(false);
  });
});
