import { describe, expect, it } from "vitest";
import type { AlbumPhoto } from "../../model";
import { compareNaturally, orderTrayPhotos } from "./tray_order";

const photo = (id: string, fields: Partial<AlbumPhoto> = {}): AlbumPhoto => ({
  photo_id: id,
  event_id: "e",
  event_name: "",
  event_sort_order: 0,
  file_name: `${id}.jpg`,
  file_type: "edited",
  client_selected: true,
  analysis_status: "done",
  ...fields,
});
const at = (second: number) => new Date(Date.UTC(2026, 5, 6, 12, 0, second)).toISOString();
const ids = (photos: AlbumPhoto[]) => photos.map((p) => p.photo_id);

describe("the tray's order", () => {
  it.each([
    ["IMG_9.jpg", "IMG_10.jpg", -1],
    ["img_2.jpg", "IMG_2.jpg", 0],
    ["b1.jpg", "a20.jpg", 1],
  ])("names %s and %s compare as %i", (a, b, sign) => {
    expect(Math.sign(compareNaturally(a, b))).toBe(sign);
  });

  const photos = [
    photo("late", { captured_at: at(30), file_name: "IMG_10.jpg" }),
    photo("hero", { captured_at: at(20), hero: true, story_rank: 900, file_name: "IMG_2.jpg" }),
    photo("moving", { captured_at: at(10), story_rank: 100, emotion_score: 5, file_name: "x.jpg" }),
    photo("plain", { captured_at: at(5), file_name: "IMG_9.jpg" }),
    photo("ranked", { captured_at: at(1), story_rank: 100, emotion_score: 5, file_name: "a.jpg" }),
  ];

  it.each([
    ["story", ["ranked", "plain", "moving", "hero", "late"]],
    // Heroes first; equal scores keep the capture order; no rank counts as 500.
    ["ai", ["hero", "ranked", "moving", "plain", "late"]],
    ["name", ["ranked", "hero", "plain", "late", "moving"]],
  ] as const)("%s", (sort, expected) => {
    expect(ids(orderTrayPhotos(photos, sort))).toEqual(expected);
  });
});
