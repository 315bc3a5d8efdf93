import { dropdownPosition, type DropdownPositionOptions } from "./dropdown_position";

const viewport = { width: 1000, height: 800 };
const rect = (left: number, top: number, width: number, height: number) => ({
  left,
  top,
  right: left + width,
  bottom: top + height,
});

describe("dropdownPosition", () => {
  it.each<
    [
      string,
      ReturnType<typeof rect>,
      number,
      number,
      DropdownPositionOptions,
      { left: number; top: number },
    ]
  >([
    ["below the anchor", rect(100, 100, 200, 32), 200, 240, {}, { left: 100, top: 136 }],
    [
      "with its own offset",
      rect(100, 100, 200, 32),
      200,
      240,
      { offsetY: 10 },
      { left: 100, top: 142 },
    ],
    [
      "right-aligned near the right edge",
      rect(850, 100, 120, 32),
      240,
      100,
      {},
      { left: 730, top: 136 },
    ],
    [
      "right-aligned on request",
      rect(100, 100, 200, 32),
      120,
      100,
      { align: "end" },
      { left: 180, top: 136 },
    ],
    [
      "left as asked with start",
      rect(850, 100, 120, 32),
      240,
      100,
      { align: "start" },
      { left: 752, top: 136 },
    ],
    [
      "clamped to the left margin",
      rect(20, 100, 40, 32),
      240,
      100,
      { align: "end" },
      { left: 8, top: 136 },
    ],
    [
      "lower bound wins when wider than the window",
      rect(0, 100, 40, 32),
      990,
      100,
      {},
      { left: 8, top: 136 },
    ],
    [
      "above the anchor near the bottom",
      rect(100, 700, 200, 32),
      200,
      240,
      {},
      { left: 100, top: 456 },
    ],
    [
      "pinned 8 px above the bottom without room above",
      rect(100, 150, 200, 32),
      200,
      700,
      {},
      { left: 100, top: 92 },
    ],
    [
      "pinned to the top margin when taller than the window",
      rect(100, 150, 200, 32),
      200,
      900,
      {},
      { left: 100, top: 8 },
    ],
    [
      "untouched without fitViewport",
      rect(900, 780, 120, 32),
      240,
      300,
      { fitViewport: false },
      { left: 900, top: 816 },
    ],
    [
      "a wider margin",
      rect(900, 100, 50, 32),
      100,
      50,
      { viewportPadding: 20 },
      { left: 850, top: 136 },
    ],
  ])("%s", (_label, anchor, width, height, options, expected) => {
    expect(dropdownPosition(anchor, width, height, { viewport, ...options })).toEqual(expected);
  });

  it("reads the window's size by default", () => {
    expect(dropdownPosition(rect(window.innerWidth - 10, 0, 10, 10), 100, 10)).toEqual({
      left: window.innerWidth - 108,
      top: 14,
    });
  });
});
