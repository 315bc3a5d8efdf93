import { describe, expect, it } from "vitest";
import { queryTerms, searchPhotos, searchWords, stemWord } from "./photo_search";
import type { LayoutPhoto } from "./photo_measures";

describe("search words", () => {
  it.each([
    ["dancing", "danc"],
    ["dances", "danc"],
    ["danced", "danc"],
    ["dance", "danc"],
    ["kissing", "kis"],
    ["kisses", "kis"],
    ["dress", "dres"],
    ["shoes", "sho"],
    ["running", "run"],
    ["mother", "mother"],
    ["cake", "cak"],
    ["ring", "ring"],
  ])("%s stems to %s", (word, stem) => {
    expect(stemWord(word)).toBe(stem);
  });

  it("drop stop words and single letters, and read underscores and hyphens as blanks", () => {
    expect(searchWords("A photo of the bride_and-groom, with her mum x")).toEqual([
      "brid",
      "groom",
      "mum",
    ]);
  });

  it("pair adjacent words that make a known phrase", () => {
    expect(queryTerms("their first dance")).toEqual(["first", "danc", "first danc"]);
    expect(queryTerms("the a of")).toEqual([]);
  });
});

describe("finding photos", () => {
  const photo = (id: string, fields: Partial<LayoutPhoto>): LayoutPhoto => ({
    photo_id: id,
    ...fields,
  });
  const photos = [
    photo("mum", { description: "Bride hugging her mother before the ceremony", story_rank: 40 }),
    photo("dad", {
      description: "The father of the bride laughing at the celebrations",
      story_rank: 90,
    }),
    photo("cake", { description: "Couple cutting the wedding cake", scene: "reception" }),
    photo("dance", { scene: "first_dance", moment_key: "couple-dance" }),
    photo("gele", { description: "Close-up of a golden headtie", shot_type: "detail" }),
    photo("plain", { file_name: "IMG_0001.jpg" }),
  ];
  const ids = (query: string, limit?: number) =>
    searchPhotos(query, photos, limit).map((result) => result.photo.photo_id);

  it.each([
    ["a synonym of a word", "mom", ["mum"]],
    ["both words of the query first, then one", "bride with her mother", ["mum", "dad"]],
    ["a stem of the field's word", "dances", ["dance"]],
    ["a phrase across fields", "first dance", ["dance"]],
    ["a phrase's synonym", "head tie", ["gele"]],
    ["a word that begins a field's word", "celebrat", ["dad"]],
    ["nothing for unknown words", "zebra", []],
    ["nothing for stop words only", "show me the photos", []],
  ])("%s", (_name, query, expected) => {
    expect(ids(query)).toEqual(expected);
  });

  it("ranks the exact description above word matches and keeps the limit", () => {
    const results = searchPhotos("cake cutting", photos);
    expect(results[0]).toMatchObject({ photo: photos[2], matched: 2 });
    // Each term is found in the description (3 each), plus 2 × 2 matched / √4 words.
    expect(results[0].score).toBeCloseTo(3 + 3 + 2, 10);
    // The words as the description has them add 4.
    const score = (query: string) => searchPhotos(query, [photos[2]])[0].score;
    expect(score("wedding cake") - score("cake wedding")).toBeCloseTo(4, 10);
    expect(ids("bride", 1)).toHaveLength(1);
  });

  it("reads two adjacent words as the phrase they name", () => {
    // "bride groom" is "bride and groom" without its stop word, a synonym of "couple".
    expect(ids("bride groom")).toEqual(expect.arrayContaining(["cake", "dance"]));
    expect(ids("bride")).not.toContain("cake");
  });

  it("breaks ties by the story rank", () => {
    const twins = [
      photo("low", { description: "bride portrait", story_rank: 10 }),
      photo("high", { description: "bride portrait", story_rank: 80 }),
    ];
    expect(searchPhotos("bride", twins).map((result) => result.photo.photo_id)).toEqual([
      "high",
      "low",
    ]);
  });
});
