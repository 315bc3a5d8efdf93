import { describe, expect, it } from "vitest";
import type { AlbumSetup } from "../../../lib";
import { autoLayoutRequest } from "./auto_layout";

const setup: AlbumSetup = {
  preset: "custom",
  customWidthIn: 12,
  customHeightIn: 8,
  maxPages: 30,
  preferSpreads: true,
  style: "modern",
  fileType: "edited",
};
const doc = { selectedPhotoIds: ["a", "b", "c", "d"], style: "" };

describe("autoLayoutRequest", () => {
  it.each([
    ["no photo count", {}, {}, undefined],
    ["the setup's count less the kept photos", { photoCount: 3 }, { keptPhotoCount: 1 }, 2],
    ["at least one photo", { photoCount: 2 }, { keptPhotoCount: 5 }, 1],
    ["at most the photos sent", { photoCount: 50 }, {}, 4],
  ])("asks for %s", (_, extra, request, count) => {
    expect(autoLayoutRequest(doc, { ...setup, ...extra }, request).photo_count).toBe(count);
  });

  it("takes the request's photos and pages, the setup's size and style, and the itinerary", () => {
    const asked = autoLayoutRequest(
      doc,
      { ...setup, storyRecipe: "itinerary", openingSpreads: 2 },
      { selectedPhotoIds: ["c"], maxPages: 12 },
    );
    expect(asked).toMatchObject({
      selected_photo_ids: ["c"],
      max_pages: 12,
      album_size: { preset: "custom", width_in: 12, height_in: 8, orientation: "landscape" },
      options: {
        prefer_spreads: true,
        include_cover: true,
        style: "modern",
        story_recipe: "itinerary",
        opening_spreads: 2,
      },
    });
  });
});
