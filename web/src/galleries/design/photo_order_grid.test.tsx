import { fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { PhotoOrderGrid, type PreviewPhoto } from "./photo_order_grid";

const photo = (fileName: string): PreviewPhoto => ({
  fileName,
  storageKey: fileName,
  url: `https://cdn.example/${fileName}`,
  isVideo: false,
});
const PHOTOS = ["a.jpg", "b.jpg", "c.jpg", "d.jpg"].map(photo);

// One row of 100 px tiles, 10 px apart: a 0–100, b 110–210, c 220–320, d 330–430.
const tileLeft: Record<string, number> = { "a.jpg": 0, "b.jpg": 110, "c.jpg": 220, "d.jpg": 330 };

beforeEach(() => {
  vi.spyOn(HTMLElement.prototype, "getBoundingClientRect").mockImplementation(function (
    this: HTMLElement,
  ) {
    const left = tileLeft[this.dataset.fileName ?? ""];
    const rect = left === undefined ? [0, 0, 430, 130] : [left, 0, 100, 100];
    return DOMRect.fromRect({ x: rect[0], y: rect[1], width: rect[2], height: rect[3] });
  });
});
afterEach(() => vi.restoreAllMocks());

function Grid({ initial, draggable }: { initial: string[]; draggable: boolean }) {
  const [selected, setSelected] = useState<ReadonlySet<string>>(new Set(initial));
  return (
    <>
      <PhotoOrderGrid
        photos={PHOTOS}
        draggable={draggable}
        gap={10}
        radius={0}
        columns={4}
        selected={selected}
        onSelectedChange={setSelected}
        onOrderChange={() => undefined}
        onDragEnd={() => undefined}
      />
      <output data-testid="selected">{[...selected].sort().join(",")}</output>
    </>
  );
}

const selectedNow = () => screen.getByTestId("selected").textContent;

type Press = { on: "gap" | "a.jpg"; from: [number, number]; to: [number, number]; keys?: object };

describe("PhotoOrderGrid box selection", () => {
  it.each<[string, string[], Press, string, boolean?]>([
    [
      "a box replaces the selection",
      ["a.jpg"],
      { on: "gap", from: [105, 50], to: [230, 60] },
      "b.jpg,c.jpg",
    ],
    [
      "a box drawn backwards selects the same",
      [],
      { on: "gap", from: [230, 120], to: [105, 50] },
      "b.jpg,c.jpg",
    ],
    [
      "Shift adds to the selection",
      ["a.jpg"],
      { on: "gap", from: [215, 120], to: [340, 90], keys: { shiftKey: true } },
      "a.jpg,c.jpg,d.jpg",
    ],
    [
      "Ctrl adds to the selection",
      ["d.jpg"],
      { on: "gap", from: [105, 120], to: [115, 90], keys: { ctrlKey: true } },
      "b.jpg,d.jpg",
    ],
    [
      "Cmd adds to the selection",
      ["a.jpg"],
      { on: "gap", from: [325, 120], to: [335, 90], keys: { metaKey: true } },
      "a.jpg,d.jpg",
    ],
    [
      "a box over no photo clears the selection",
      ["a.jpg"],
      { on: "gap", from: [10, 110], to: [300, 125] },
      "",
    ],
    [
      "a press that moves under 4 px clears the selection",
      ["a.jpg", "b.jpg"],
      { on: "gap", from: [105, 50], to: [108, 53] },
      "",
    ],
    [
      "a press with Shift that moves under 4 px keeps it",
      ["a.jpg"],
      { on: "gap", from: [105, 50], to: [108, 53], keys: { shiftKey: true } },
      "a.jpg",
    ],
    [
      "a press on a photo draws no box",
      ["c.jpg"],
      { on: "a.jpg", from: [50, 50], to: [50, 50] },
      "c.jpg",
    ],
    [
      "a grid that cannot be reordered draws no box",
      ["a.jpg"],
      { on: "gap", from: [105, 50], to: [230, 60] },
      "a.jpg",
      false,
    ],
  ])("%s", (_, initial, press, expected, draggable = true) => {
    render(<Grid initial={initial} draggable={draggable} />);
    const target =
      press.on === "gap"
        ? screen.getByTestId("design-photo-grid")
        : screen.getByRole("button", { name: press.on });
    const [x0, y0] = press.from;
    const [x1, y1] = press.to;
    fireEvent.mouseDown(target, { button: 0, clientX: x0, clientY: y0, ...press.keys });
    fireEvent.mouseMove(window, { clientX: (x0 + x1) / 2, clientY: (y0 + y1) / 2 });
    fireEvent.mouseMove(window, { clientX: x1, clientY: y1 });
    fireEvent.mouseUp(window, { clientX: x1, clientY: y1 });
    expect(selectedNow()).toBe(expected);
    expect(screen.queryByTestId("design-marquee")).toBeNull();
  });

  it("draws the box while the pointer moves and selects as it grows", () => {
    render(<Grid initial={[]} draggable />);
    fireEvent.mouseDown(screen.getByTestId("design-photo-grid"), {
      button: 0,
      clientX: 105,
      clientY: 120,
    });
    fireEvent.mouseMove(window, { clientX: 107, clientY: 118 });
    expect(screen.queryByTestId("design-marquee")).toBeNull();
    fireEvent.mouseMove(window, { clientX: 150, clientY: 90 });
    const box = screen.getByTestId("design-marquee");
    expect(box.style).toMatchObject({ left: "105px", top: "90px", width: "45px", height: "30px" });
    expect(selectedNow()).toBe("b.jpg");
    fireEvent.mouseMove(window, { clientX: 250, clientY: 90 });
    expect(selectedNow()).toBe("b.jpg,c.jpg");
    // Shrinking the box lets go of what it no longer touches.
    fireEvent.mouseMove(window, { clientX: 150, clientY: 90 });
    expect(selectedNow()).toBe("b.jpg");
    fireEvent.mouseUp(window);
    expect(screen.queryByTestId("design-marquee")).toBeNull();
  });

  it("still toggles a photo with a click", () => {
    render(<Grid initial={["a.jpg"]} draggable />);
    fireEvent.click(screen.getByRole("button", { name: "b.jpg" }));
    expect(selectedNow()).toBe("a.jpg,b.jpg");
    fireEvent.click(screen.getByRole("button", { name: "a.jpg" }));
    expect(selectedNow()).toBe("b.jpg");
  });
});
