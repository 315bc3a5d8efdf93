import { describe, expect, it } from "vitest";
import {
  LAYOUT_COST_WEIGHTS,
  describeLayoutQuality,
  heapPermutations,
  rankPageTemplates,
  scoreTemplateAssignment,
} from "./scoring";
import type { LayoutPhoto } from "./photo_measures";

const landscape = (id: string, fields: Partial<LayoutPhoto> = {}): LayoutPhoto => ({
  photo_id: id,
  aspect_ratio: 1.5,
  ...fields,
});
const portrait = (id: string, fields: Partial<LayoutPhoto> = {}) =>
  landscape(id, { aspect_ratio: 2 / 3, ...fields });

const PAGE = 1; // square pages keep the slot shapes easy to reason about
const GAP = 0.006;

describe("orders tried over the slots", () => {
  it("follow Heap's algorithm from the identity", () => {
    expect(heapPermutations(3)).toEqual([
      [0, 1, 2],
      [1, 0, 2],
      [2, 0, 1],
      [0, 2, 1],
      [1, 2, 0],
      [2, 1, 0],
    ]);
  });

  it.each([1, 2, 4, 6])("cover every order of %i photos once", (n) => {
    const orders = heapPermutations(n);
    const factorial = [...Array(n).keys()].reduce((product, i) => product * (i + 1), 1);
    expect(orders).toHaveLength(factorial);
    expect(new Set(orders.map((order) => order.join())).size).toBe(factorial);
  });
});

describe("scoring one template", () => {
  it("refuses a template whose slot count differs from the photos", () => {
    expect(scoreTemplateAssignment("collage_3_row", [landscape("a")], PAGE, GAP)).toBeNull();
    expect(scoreTemplateAssignment("no_such_template", [landscape("a")], PAGE, GAP)).toBeNull();
  });

  it("gives the hero the large slot even against the story order", () => {
    const candidate = scoreTemplateAssignment(
      "magazine_feature",
      [landscape("minor", { story_rank: 0, emotion_score: 0 }), landscape("hero", { hero: true })],
      PAGE,
      GAP,
    );
    expect(candidate?.ids).toEqual(["hero", "minor"]);
  });

  it("keeps the given order when every order costs the same", () => {
    const photos = [landscape("a"), landscape("b"), landscape("c"), landscape("d")];
    expect(scoreTemplateAssignment("collage_4_grid", photos, PAGE, GAP)?.ids).toEqual([
      "a",
      "b",
      "c",
      "d",
    ]);
  });

  it("pairs detail shots in the detail slots beside the portrait", () => {
    const candidate = scoreTemplateAssignment(
      "portrait_with_detail_pair",
      [
        landscape("ring", { shot_type: "detail" }),
        portrait("bride"),
        landscape("shoes", { shot_type: "detail" }),
      ],
      PAGE,
      GAP,
    );
    expect(candidate?.ids[0]).toBe("bride");
    expect(candidate?.detailsPaired).toBe(true);
  });

  it("prices the matted template with half the distortion and its surcharge", () => {
    const photo = portrait("p");
    const bleed = scoreTemplateAssignment("single_full_bleed", [photo], PAGE, 0)!;
    const matted = scoreTemplateAssignment("single_matted", [photo], PAGE, 0)!;
    const distortion = Math.abs(Math.log(1 / (2 / 3)));
    expect(bleed.avgCrop).toBeCloseTo(distortion, 10);
    expect(matted.avgCrop).toBeCloseTo(distortion / 2, 10);
    // The mat also shrinks the slot, which costs the photo's importance.
    const shrink = 0.49 * (1 - Math.sqrt(matted.areaById.p)) * LAYOUT_COST_WEIGHTS.importance;
    expect(matted.cost - bleed.cost).toBeCloseTo(
      (-distortion / 2) * LAYOUT_COST_WEIGHTS.crop + LAYOUT_COST_WEIGHTS.matted + shrink,
      10,
    );
  });

  it("lowers the cost of a template the style likes", () => {
    const photos = [landscape("a")];
    const plain = scoreTemplateAssignment("single_full_bleed", photos, PAGE, GAP)!;
    const liked = scoreTemplateAssignment(
      "single_full_bleed",
      photos,
      PAGE,
      GAP,
      LAYOUT_COST_WEIGHTS,
      {
        single_full_bleed: 2,
      },
    )!;
    expect(plain.cost - liked.cost).toBeCloseTo(2 * LAYOUT_COST_WEIGHTS.affinity, 10);
  });
});

describe("ranking page templates", () => {
  it("never proposes the panorama for one page, cheapest first", () => {
    const ranked = rankPageTemplates([landscape("a")], PAGE, GAP, 20);
    expect(ranked.map((c) => c.layout)).not.toContain("panorama_spread");
    expect(ranked.length).toBeGreaterThan(1);
    for (let i = 1; i < ranked.length; i++) {
      expect(ranked[i].cost).toBeGreaterThanOrEqual(ranked[i - 1].cost);
    }
  });

  it("has nothing for more photos than any page holds", () => {
    const photos = Array.from({ length: 11 }, (_, i) => landscape(`p${i}`));
    expect(rankPageTemplates(photos, PAGE, GAP, 3)).toEqual([]);
  });

  it("tries the shape-matched order for more than six photos", () => {
    // rows_2_3_2 on a 3:2 page: two wide slots, three squarer ones, two wide ones. Six wide
    // photos and a tall one given last: matching shapes puts the tall one in the first square
    // slot and the wide ones in the wide slots, which beats the given order.
    const photos = [
      ...Array.from({ length: 6 }, (_, i) => landscape(`l${i}`, { aspect_ratio: 2.25 })),
      portrait("tall", { aspect_ratio: 0.3 }),
    ];
    const candidate = scoreTemplateAssignment("rows_2_3_2", photos, 1.5, GAP)!;
    expect(candidate.ids).toEqual(["l2", "l3", "tall", "l0", "l1", "l4", "l5"]);
  });
});

describe("layout notes", () => {
  const hero = landscape("hero", { hero: true, face_boxes: [{ x: 0.4, y: 0.3, w: 0.1, h: 0.1 }] });
  const other = landscape("other");
  const candidate = (fields: object) => ({
    layout: "single_full_bleed",
    ids: ["hero"],
    cost: 0,
    areaById: { hero: 1 },
    faceOverflow: 0,
    detailsPaired: false,
    avgCrop: 0,
    ...fields,
  });

  it.each([
    [
      "a full page for the hero with clean faces",
      [candidate({})],
      0,
      ["hero_full_page", "faces_clear", "minimal_crop"],
      [],
    ],
    [
      "a small slot for the hero",
      [candidate({ areaById: { hero: 0.5 } })],
      0,
      ["faces_clear", "minimal_crop"],
      [],
    ],
    [
      "a cut face",
      [candidate({ faceOverflow: 0.06, avgCrop: 0.2 })],
      0,
      ["hero_full_page"],
      ["face_cropped"],
    ],
    [
      "a barely cut face",
      [candidate({ faceOverflow: 0.01, avgCrop: 0.2 })],
      0,
      ["hero_full_page"],
      [],
    ],
  ])("%s", (_name, candidates, sceneMix, reasons, warnings) => {
    expect(describeLayoutQuality([hero, other], candidates, sceneMix)).toEqual({
      reasons,
      warnings,
    });
  });

  it("notes kept moments only when the photos have several and no page mixes them", () => {
    const photos = [landscape("a", { scene: "Vows" }), landscape("b", { scene: "Party" })];
    const plain = [candidate({ avgCrop: 1, areaById: {} })];
    expect(describeLayoutQuality(photos, plain, 0).reasons).toEqual(["scenes_kept"]);
    expect(describeLayoutQuality(photos, plain, 1).reasons).toEqual([]);
  });
});
