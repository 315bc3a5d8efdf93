import { describe, expect, it } from "vitest";
import { editorDocument } from "../../editor/fixtures";
import type { AlbumDocument } from "../../model";
import {
  claimReport,
  pageBudgetDialogText,
  pageBudgetReport,
  pageBudgetReportIdentity,
  REPORTS_SEEN_KEY,
  type PageBudgetReport,
} from "./page_budget_report";

/** Three page spreads; `emptied` spreads lose the photos on the given sides. */
function album(
  maxPages: number,
  emptied: Record<string, ("left" | "right")[]> = {},
): AlbumDocument {
  const doc = editorDocument(3);
  return {
    ...doc,
    pageBudget: { max_pages: maxPages },
    spreads: doc.spreads.map((spread) => ({
      ...spread,
      frames: spread.frames.filter(
        (frame) => !emptied[spread.id]?.includes(frame.pageSide as "left" | "right"),
      ),
    })),
  };
}

describe("pageBudgetReport", () => {
  it("says nothing for a full album close to its budget", () => {
    expect(pageBudgetReport(album(9))).toBeNull();
    expect(pageBudgetReport(album(0))).toBeNull();
  });

  it("reports a shortfall of four pages or more, with the photos placed and left out", () => {
    const doc = { ...album(10), selectedPhotoIds: [...album(10).selectedPhotoIds, "p6", "p7"] };
    expect(pageBudgetReport(doc)).toEqual({
      requestedPages: 10,
      pages: 6,
      placedCount: 7,
      unplacedCount: 2,
      emptyPages: [],
    });
  });

  it("leaves hidden photos out of the counts", () => {
    const base = album(10);
    const doc = {
      ...base,
      selectedPhotoIds: [...base.selectedPhotoIds, "p6"],
      photos: base.photos.map((photo) =>
        photo.photo_id === "p6" ? { ...photo, hidden: true } : photo,
      ),
    };
    expect(pageBudgetReport(doc)?.unplacedCount).toBe(0);
  });

  it("numbers empty pages among the page spreads and marks the side", () => {
    const report = pageBudgetReport(album(6, { s1: ["right"], s3: ["left", "right"] }));
    expect(report?.emptyPages).toEqual([
      { spreadId: "s1", spreadNumber: 1, side: "right" },
      { spreadId: "s3", spreadNumber: 3, side: "both" },
    ]);
    expect(pageBudgetReportIdentity("a1", report!)).toBe("a1|6|6|1r.3b");
  });
});

const report = (fields: Partial<PageBudgetReport>): PageBudgetReport => ({
  requestedPages: 0,
  pages: 20,
  placedCount: 30,
  unplacedCount: 0,
  emptyPages: [],
  ...fields,
});
const empty = (spreadNumber: number, side: "both" | "left" | "right" = "both") => ({
  spreadId: `s${spreadNumber}`,
  spreadNumber,
  side,
});
const plain = (parts: (string | { strong: string })[]) =>
  parts.map((part) => (typeof part === "string" ? part : `**${part.strong}**`)).join("");

describe("pageBudgetDialogText", () => {
  it.each([
    [
      "short with empty pages",
      { requestedPages: 30, emptyPages: [empty(2)] },
      "20 pages, 2 of them empty",
    ],
    ["short", { requestedPages: 30 }, "Your album came out at 20 pages, not 30"],
    ["one empty page", { emptyPages: [empty(2, "left")] }, "1 page has no photos"],
    [
      "several empty pages",
      { emptyPages: [empty(2), empty(4, "right")] },
      "3 pages have no photos",
    ],
  ])("titles %s", (_, fields, title) => {
    expect(pageBudgetDialogText(report(fields)).title).toBe(title);
  });

  it.each([
    [
      "a shortfall with one photo left out",
      { requestedPages: 30, placedCount: 1, unplacedCount: 1 },
      [
        "You allowed up to 30 pages. The 1 photo in the album fill 20.",
        "1 selected photo isn't in the album. You'll find it under **Unused** in the tray.",
      ],
    ],
    [
      "a shortfall with photos left out",
      { requestedPages: 30, unplacedCount: 3 },
      [
        "You allowed up to 30 pages. The 30 photos in the album fill 20.",
        "3 selected photos aren't in the album. You'll find them under **Unused** in the tray.",
      ],
    ],
    [
      "a shortfall with every photo placed",
      { requestedPages: 30 },
      [
        "You allowed up to 30 pages. The 30 photos in the album fill 20.",
        "For more pages, add photos to the selection and regenerate.",
      ],
    ],
    [
      "one empty page",
      { emptyPages: [empty(2, "left")] },
      ["There's nothing on spread 2 (left page). Open it to see the photo that fits best."],
    ],
    [
      "many empty pages",
      { emptyPages: [empty(1), empty(2, "right"), empty(3), empty(4), empty(5), empty(6)] },
      [
        "Nothing is on spread 1, spread 2 (right page), spread 3, spread 4 and 2 more. Open each one to see the photo that fits best.",
      ],
    ],
  ])("explains %s", (_, fields, points) => {
    expect(pageBudgetDialogText(report(fields)).points.map(plain)).toEqual(points);
  });

  it.each([
    [
      "the first empty page",
      { emptyPages: [empty(3), empty(5)], unplacedCount: 2 },
      "Go to spread 3",
      "Close",
    ],
    ["the unused photos", { requestedPages: 30, unplacedCount: 2 }, "Show unused photos", "Close"],
    ["nothing more", { requestedPages: 30 }, "OK", null],
  ])("offers %s", (_, fields, confirm, cancel) => {
    const text = pageBudgetDialogText(report(fields));
    expect([text.confirm.label, text.cancel]).toEqual([confirm, cancel]);
  });
});

describe("claimReport", () => {
  const store = (initial?: string) => {
    const values = new Map<string, string>(
      initial === undefined ? [] : [[REPORTS_SEEN_KEY, initial]],
    );
    return {
      getItem: (key: string) => values.get(key) ?? null,
      setItem: (key: string, value: string) => void values.set(key, value),
      seen: () => JSON.parse(values.get(REPORTS_SEEN_KEY) ?? "[]") as string[],
    };
  };

  it("claims an identity once", () => {
    const storage = store();
    expect(claimReport(storage, "a|6|20|")).toBe(true);
    expect(claimReport(storage, "a|6|20|")).toBe(false);
    expect(claimReport(storage, "a|8|20|")).toBe(true);
  });

  it.each([["not json"], ['{"a":1}'], ["[1, null]"]])("reads %s as an empty list", (stored) => {
    const storage = store(stored);
    expect(claimReport(storage, "x")).toBe(true);
    expect(storage.seen()).toEqual(["x"]);
  });

  it("keeps the last fifty before the new one", () => {
    const earlier = Array.from({ length: 60 }, (_, i) => `r${i}`);
    const storage = store(JSON.stringify(earlier));
    claimReport(storage, "new");
    expect(storage.seen()).toEqual([...earlier.slice(10), "new"]);
  });
});
