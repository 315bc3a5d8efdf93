import { describe, expect, it } from "vitest";
import {
  clampCustomSideIn,
  pagesNeededForPhotos,
  photoCapacityForPages,
  scoredPhotoLimit,
} from "./album_limits";

describe("album limits", () => {
  it.each([
    [1, 21],
    [4, 21],
    [5, 41],
    [6, 41],
    [7, 61],
    [8, 61],
  ])("%i pages hold %i photos", (pages, photos) => {
    expect(photoCapacityForPages(pages)).toBe(photos);
  });

  it.each([
    [0, 2],
    [21, 2],
    [22, 5],
    [41, 5],
    [42, 7],
    [1981, 199],
    [1982, 200],
  ])("%i photos need %i pages", (photos, pages) => {
    expect(pagesNeededForPhotos(photos)).toBe(pages);
  });

  it.each([
    [Number.NaN, 20],
    [0, 20],
    [4, 20],
    [12, 30],
    [19, 48],
    [20, 100],
    [60, 150],
    [100, 200],
  ])("%s pages score %i photos", (pages, limit) => {
    expect(scoredPhotoLimit(pages)).toBe(limit);
  });

  it.each([
    [2.5, 4],
    [31, 30],
    [12.5, 12.5],
    [Number.NaN, 4],
    [Number.POSITIVE_INFINITY, 4],
  ])("a custom side of %s inches is kept at %s", (side, kept) => {
    expect(clampCustomSideIn(side)).toBe(kept);
  });
});
