import { shareMenuPlace } from "./menu_place";

describe("the share menu's place", () => {
  it.each([
    ["right-aligned under a button in the middle", { right: 900, bottom: 40 }, 1440, 608],
    [
      "kept 8 px inside a window narrower than the button's right edge",
      { right: 1200, bottom: 40 },
      1000,
      700,
    ],
    ["kept 8 px from the left under a button near it", { right: 100, bottom: 40 }, 1440, 8],
    ["kept at the left in a window narrower than the menu", { right: 200, bottom: 40 }, 250, 8],
  ])("%s", (_, anchor, windowWidth, left) => {
    expect(shareMenuPlace(anchor, windowWidth)).toEqual({ left, top: 48 });
  });
});
