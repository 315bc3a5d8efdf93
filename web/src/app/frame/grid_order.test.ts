import { GALLERY_GRID_ORDER_KEY, forgetGalleryInGridOrder, parseGridOrder } from "./grid_order";

describe("the gallery grid order", () => {
  beforeEach(() => localStorage.clear());

  it.each([
    [null, []],
    ['["a","b"]', ["a", "b"]],
    ['["a","",3,"b"]', ["a", "b"]],
    ["{", null],
    ['{"a":1}', null],
    ['"a"', null],
  ])("reads %j as %j", (raw, expected) => {
    expect(parseGridOrder(raw)).toEqual(expected);
  });

  it("removes a deleted gallery, and writes an empty list when none was kept", () => {
    localStorage.setItem(GALLERY_GRID_ORDER_KEY, '["a","b","c"]');
    forgetGalleryInGridOrder("b");
    expect(localStorage.getItem(GALLERY_GRID_ORDER_KEY)).toBe('["a","c"]');
    localStorage.clear();
    forgetGalleryInGridOrder("b");
    expect(localStorage.getItem(GALLERY_GRID_ORDER_KEY)).toBe("[]");
  });

  it("leaves an unreadable order as it is instead of losing it", () => {
    localStorage.setItem(GALLERY_GRID_ORDER_KEY, '["a","b"');
    forgetGalleryInGridOrder("a");
    expect(localStorage.getItem(GALLERY_GRID_ORDER_KEY)).toBe('["a","b"');
  });
});
