import type { AlbumPhoto } from "../../lib";
import {
  addUntilLimit,
  analysisInProgress,
  autoSelectSummary,
  cullSummary,
  cullSummaryLine,
  generateRefusal,
  gridPhotos,
  mainButtonLabel,
  pickerFooterMessage,
} from "./flow_rules";

const photo = (id: string, fields: Partial<AlbumPhoto> = {}): AlbumPhoto => ({
  photo_id: id,
  analysis_status: "ready",
  ...fields,
});

describe("what generation refuses", () => {
  it.each([
    [
      201,
      null,
      20,
      "Album generation supports up to 200 photos — you selected 201. Deselect some photos and try again.",
    ],
    [200, null, 20, null],
    [
      61,
      60,
      24,
      "This album holds 60 photos — you selected 61. Deselect some photos and try again.",
    ],
    [60, 60, 24, null],
    [60, 60, 4, "60 photos don't fit in 4 pages. Use at least 7 pages."],
  ])("%d photos with count %j and %d pages", (selected, photoCount, maxPages, want) => {
    expect(generateRefusal({ selected, photoCount, maxPages })).toBe(want);
  });
});

describe("the cull summary", () => {
  const photos = [
    photo("a", { album_worthy: false, cull_reason: "blurry", duplicate_cluster_id: "g1" }),
    photo("b", { album_worthy: false, cull_reason: "blurry", duplicate_cluster_id: "g1" }),
    photo("c", { album_worthy: false, cull_reason: "eyes_closed", duplicate_cluster_id: "g2" }),
    photo("d", { album_worthy: false }),
    photo("e"),
    photo("f", { analysis_status: "pending", album_worthy: false }),
  ];

  it("counts analysed photos only and names the most frequent reason", () => {
    const summary = cullSummary(photos);
    expect(summary).toMatchObject({ total: 6, analyzed: 5, hidden: 4, worthy: 1 });
    expect(summary.by_reason).toEqual({ blurry: 2, eyes_closed: 1, unknown: 1 });
    expect(cullSummaryLine(summary)).toBe("4 hidden · top: blurry (2) · 2 similar groups");
  });

  it("says nothing when nothing is hidden", () =>
    expect(cullSummaryLine(cullSummary([photo("e")]))).toBeNull());
});

describe("the grid", () => {
  const photos = [photo("a"), photo("b", { album_worthy: false }), photo("c")];
  it.each([
    ["hidden", [], false, ["b"]],
    ["edit", ["a"], false, ["a", "c"]],
    ["recommended", ["c"], false, ["c"]],
    ["recommended", [], true, []],
    ["recommended", [], false, ["a", "c"]],
  ] as const)("in %s with %j selected (loading %s) shows %j", (view, selected, loading, want) => {
    expect(
      gridPhotos({ view, photos, selected: new Set(selected), loading }).map((p) => p.photo_id),
    ).toEqual(want);
  });
});

it("adding all hidden photos stops at 200 selected", () => {
  const selected = new Set(Array.from({ length: 50 }, (_, i) => `s${i}`));
  const hidden = Array.from({ length: 230 }, (_, i) => `h${i}`);
  const next = addUntilLimit(selected, hidden);
  expect(next.size).toBe(200);
  expect(next.has("h149")).toBe(true);
  expect(next.has("h150")).toBe(false);
});

it("summarises the automatic selection with its scenes", () => {
  expect(
    autoSelectSummary({
      photo_ids: ["a", "b", "c"],
      selection_count: 3,
      scene_breakdown: { first_dance: 2, vows: 1 },
    }),
  ).toBe("3 photos picked · first dance (2) · vows (1)");
  expect(autoSelectSummary({ photo_ids: [] })).toBeNull();
});

it.each([
  [{ total: 10, ready: 4, complete: false, progress_ratio: 0.4 }, [], true],
  [{ total: 10, ready: 10, complete: true, progress_ratio: 1 }, [], false],
  [null, ["Analysis STILL IN PROGRESS for 3 photos"], true],
  [{ total: 0, ready: 0, complete: false, progress_ratio: 1 }, [], false],
])("analysis in progress for %j and %j: %s", (status, warnings, want) => {
  expect(analysisInProgress(status, warnings)).toBe(want);
});

describe("the picker footer", () => {
  const base = {
    selected: 10,
    blocked: false,
    analysisStatus: null,
    reusing: false,
    selectedNeedAnalysis: false,
  };
  it.each([
    [{ selected: 201 }, "Deselect 1 photo to continue"],
    [{ selected: 203 }, "Deselect 3 photos to continue"],
    [{ selected: 0 }, "Select at least one photo"],
    [
      {
        blocked: true,
        analysisStatus: { total: 9, ready: 4, complete: false, progress_ratio: 0.4 },
      },
      "Scoring photos (4/9) — layout unlocks when ready",
    ],
    [{ blocked: true }, "Photos are being analyzed — layout unlocks when ready"],
    [
      { selectedNeedAnalysis: true },
      "Some selected photos haven't been analyzed yet — this will analyze them first, then generate the layout.",
    ],
    [{ selectedNeedAnalysis: true, reusing: true }, null],
  ])("%j says %j", (state, want) => {
    expect(pickerFooterMessage({ ...base, ...state })).toBe(want);
  });

  const idle = {
    generating: false,
    blocked: false,
    starting: false,
    opening: false,
    reusing: false,
    selectedNeedAnalysis: false,
  };
  it.each([
    [{ generating: true, blocked: true }, "Generating…"],
    [{ blocked: true }, "Analyzing photos…"],
    [{ starting: true }, "Starting…"],
    [{ opening: true }, "Opening…"],
    [{ reusing: true, selectedNeedAnalysis: true }, "Open album"],
    [{ selectedNeedAnalysis: true }, "Analyze & generate album"],
    [{}, "Generate album"],
  ])("the main button for %j reads %j", (state, want) => {
    expect(mainButtonLabel({ ...idle, ...state })).toBe(want);
  });
});
