import { act, createEvent, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useAlbumEditorDocument, type AlbumEditor } from "../../editor";
import { editorDocument } from "../../editor/fixtures";
import type { AlbumDocument } from "../../model";
import { SpreadCanvas } from "./spread_canvas";

// jsdom lays nothing out: the stage is drawn 1000 × 500 pixels at the page's top left, and each
// frame where its percentages put it, so pointer positions mean what they would on screen.
const STAGE = { width: 1000, height: 500 };

function percent(value: string) {
  return value.endsWith("%") ? parseFloat(value) / 100 : 0;
}

function rectOf(element: Element): DOMRect {
  const stage = element.closest('[data-testid="album-canvas-stage"]');
  if (element === stage) return new DOMRect(0, 0, STAGE.width, STAGE.height);
  const box = element.closest<HTMLElement>("[data-album-frame]");
  if (stage && box) {
    const { left, top, width, height } = box.style;
    return new DOMRect(
      percent(left) * STAGE.width,
      percent(top) * STAGE.height,
      percent(width) * STAGE.width,
      percent(height) * STAGE.height,
    );
  }
  return new DOMRect(0, 0, 0, 0);
}

function frameAt(x: number, y: number): Element | null {
  const frames = [...document.querySelectorAll("[data-album-frame]")];
  return (
    frames.find((frame) => {
      const rect = rectOf(frame);
      return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
    }) ?? null
  );
}

let current: AlbumEditor;
function Harness({ doc }: { doc: AlbumDocument }) {
  const editor = useAlbumEditorDocument(doc, { recordAction: () => {} });
  current = editor;
  return <SpreadCanvas editor={editor} />;
}

function renderCanvas(doc = editorDocument(3, 2)) {
  const view = render(<Harness doc={doc} />);
  act(() => current.focusSpread("s1"));
  return view;
}

const spreadS1 = () => current.doc.spreads.find((spread) => spread.id === "s1")!;
const frameElements = () => screen.getAllByTestId("album-frame");
const centreOf = (element: Element) => {
  const rect = rectOf(element);
  return { clientX: rect.left + rect.width / 2, clientY: rect.top + rect.height / 2 };
};

function press(element: Element, at: { clientX: number; clientY: number }, fields = {}) {
  fireEvent.pointerDown(element, { pointerId: 1, button: 0, ...at, ...fields });
}
const moveTo = (clientX: number, clientY: number, fields = {}) =>
  fireEvent.pointerMove(window, { pointerId: 1, clientX, clientY, ...fields });
const release = (clientX = 0, clientY = 0) =>
  fireEvent.pointerUp(window, { pointerId: 1, clientX, clientY });

beforeEach(() => {
  vi.spyOn(Element.prototype, "getBoundingClientRect").mockImplementation(function (this: Element) {
    return rectOf(this);
  });
  document.elementFromPoint = (x: number, y: number) => frameAt(x, y);
  window.localStorage.clear();
});

afterEach(() => vi.restoreAllMocks());

describe("frame gestures", () => {
  it("make a Shift drag of many moves one undo step that restores the bounds", () => {
    renderCanvas();
    // A small frame with room around it, so a move is not pushed back by its neighbour.
    const small = { x: 0.05, y: 0.1, w: 0.1, h: 0.3 };
    act(() => current.setFramesBoundsLive("s1", { [spreadS1().frames[0].id]: small }));
    const frame = frameElements()[0];
    const before = spreadS1().frames[0].bounds!;
    const start = centreOf(frame);
    press(frame, start, { shiftKey: true });
    for (let step = 1; step <= 10; step++) moveTo(start.clientX + step * 3, start.clientY + step);
    release();
    const moved = spreadS1().frames[0].bounds!;
    expect(moved.x).toBeGreaterThan(before.x + 0.02);
    expect(moved.y).toBeGreaterThan(before.y);
    act(() => current.undo());
    expect(spreadS1().frames[0].bounds).toEqual(before);
    expect(current.canUndo).toBe(false);
  });

  it("leave no undo step for a press that never moved", () => {
    renderCanvas();
    const frame = frameElements()[0];
    press(frame, centreOf(frame));
    release();
    expect(current.selection).toMatchObject({ type: "frame", spreadId: "s1" });
    expect(current.canUndo).toBe(false);
  });

  it("pan the photo against the pointer", () => {
    renderCanvas();
    const frame = frameElements()[0];
    const start = centreOf(frame);
    const before = spreadS1().frames[0].crop.panY;
    press(frame, start);
    moveTo(start.clientX, start.clientY + 20);
    release();
    expect(spreadS1().frames[0].crop.panY).toBeLessThanOrEqual(before);
    expect(spreadS1().frames[0].crop.cropManuallyAdjusted).toBe(true);
  });

  it("swap two photos when one is dragged out onto the other, as one undo step", () => {
    renderCanvas();
    const [first, , third] = frameElements();
    const [a, , c] = spreadS1().frames.map((frame) => frame.photoId);
    const start = centreOf(first);
    press(first, start);
    moveTo(start.clientX + 5, start.clientY);
    const target = centreOf(third);
    moveTo(target.clientX, target.clientY);
    expect(screen.getByTestId("album-drag-ghost")).toHaveTextContent("Swap");
    release(target.clientX, target.clientY);
    expect(screen.queryByTestId("album-drag-ghost")).toBeNull();
    const photos = spreadS1().frames.map((frame) => frame.photoId);
    expect([photos[0], photos[2]]).toEqual([c, a]);
    act(() => current.undo());
    expect(spreadS1().frames.map((frame) => frame.photoId)[0]).toBe(a);
    expect(current.canUndo).toBe(false);
  });

  it("undo the pan made before the drag left the frame, and resume back inside", () => {
    renderCanvas();
    const [first] = frameElements();
    const crop = spreadS1().frames[0].crop;
    const start = centreOf(first);
    press(first, start);
    moveTo(start.clientX, start.clientY + 30);
    moveTo(900, 250); // out, over another frame
    expect(spreadS1().frames[0].crop).toEqual(crop);
    moveTo(start.clientX, start.clientY); // back inside: the pan resumes from here
    release();
    expect(spreadS1().frames[0].crop).toEqual(crop);
    expect(screen.queryByTestId("album-drag-ghost")).toBeNull();
  });

  it.each([
    ["the pointer is cancelled", () => fireEvent.pointerCancel(window, { pointerId: 1 })],
    ["the window loses focus", () => fireEvent.blur(window)],
  ])("end when %s: later moves change nothing", (_, interrupt) => {
    renderCanvas();
    const frame = frameElements()[0];
    const start = centreOf(frame);
    press(frame, start, { shiftKey: true });
    moveTo(start.clientX + 10, start.clientY);
    act(interrupt);
    const after = spreadS1().frames[0].bounds;
    moveTo(start.clientX + 60, start.clientY);
    expect(spreadS1().frames[0].bounds).toEqual(after);
    act(() => current.undo());
    expect(current.canUndo).toBe(false);
  });

  it("end a swap drag on unmount, taking its picture away", () => {
    const view = renderCanvas();
    const [first, second] = frameElements();
    const start = centreOf(first);
    press(first, start);
    const target = centreOf(second);
    moveTo(target.clientX, target.clientY);
    expect(screen.getByTestId("album-drag-ghost")).toBeInTheDocument();
    view.unmount();
    expect(document.querySelector('[data-testid="album-drag-ghost"]')).toBeNull();
    expect(document.body.style.cursor).toBe("");
  });

  it("reset the crop on a double press", () => {
    renderCanvas();
    const frame = frameElements()[0];
    act(() => current.updateFrameCrop("s1", spreadS1().frames[0].id, { panX: 0 }));
    const start = centreOf(frame);
    press(frame, start);
    release();
    press(frame, { clientX: start.clientX + 3, clientY: start.clientY + 3 });
    expect(spreadS1().frames[0].crop.cropManuallyAdjusted).toBe(false);
  });
});

describe("the wheel over the selected frame", () => {
  it("pans its photo and becomes one undo step 250 ms after the last turn", () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    try {
      renderCanvas();
      const frameId = spreadS1().frames[0].id;
      act(() => current.selectFrame("s1", frameId));
      const crop = spreadS1().frames[0].crop;
      const frame = frameElements()[0];
      for (let turn = 0; turn < 5; turn++) fireEvent.wheel(frame, { deltaX: 0, deltaY: 8 });
      const panned = spreadS1().frames[0].crop;
      expect(panned.panY).not.toBe(crop.panY);
      expect(current.canUndo).toBe(false);
      act(() => void vi.advanceTimersByTime(250));
      expect(current.canUndo).toBe(true);
      act(() => current.undo());
      expect(spreadS1().frames[0].crop).toEqual(crop);
      expect(current.canUndo).toBe(false);
    } finally {
      vi.useRealTimers();
    }
  });
});

describe("drops on a frame", () => {
  // jsdom has no DragEvent: the drop is a plain event given the fields a drop carries.
  function dropOn(element: Element, photoId: string, altKey: boolean) {
    const event = createEvent.drop(element, {
      dataTransfer: { getData: (type: string) => (type === "text/photo-id" ? photoId : "") },
    });
    Object.defineProperty(event, "altKey", { value: altKey });
    fireEvent(element, event);
  }

  it.each([
    ["replaces the photo", true, false, 1],
    ["adds a layer with Alt", true, true, 2],
    ["fills an empty frame even with Alt", false, true, 1],
  ])("%s", (_, filled, altKey, layers) => {
    renderCanvas();
    const frameId = spreadS1().frames[0].id;
    if (!filled) act(() => current.setFramePhoto("s1", frameId, null));
    dropOn(frameElements()[0], "p20", altKey);
    const frame = spreadS1().frames[0];
    const photoIds = frame.layers?.length
      ? frame.layers.map((layer) => layer.photoId)
      : [frame.photoId];
    expect(photoIds).toHaveLength(layers);
    expect(photoIds).toContain("p20");
    expect(current.selection).toMatchObject({ type: "frame", frameId });
  });
});

describe("divider drags", () => {
  // A two-photo page lays its photos side by side; the line between them sits at the page's
  // middle. Dragging it to put the gap 0.01 or 0.02 of the page off the left third tells
  // whether it snaps.
  function dragDividerToPageFraction(fraction: number, fields = {}) {
    renderCanvas();
    const divider = screen
      .getAllByTestId("album-frame-divider")
      .find((element) => element.getAttribute("data-divider-axis") === "x")!;
    const [left] = spreadS1().frames;
    const edge = left.bounds!.x + left.bounds!.w;
    const gap = spreadS1().frames[1].bounds!.x - edge;
    const target = fraction * 0.5 - gap / 2;
    const startX = edge * STAGE.width;
    press(divider, { clientX: startX, clientY: 250 });
    moveTo(startX + (target - edge) * STAGE.width, 250, fields);
    release();
    return { leftId: left.id, gap };
  }

  it.each([
    ["0.01 of the page off the third snaps onto it", 1 / 3 + 0.01, {}, 1 / 3],
    ["0.02 of the page off the third stays", 1 / 3 + 0.02, {}, 1 / 3 + 0.02],
    ["Alt skips the snapping", 1 / 3 + 0.01, { altKey: true }, 1 / 3 + 0.01],
  ])("%s", (_, fraction, fields, expectedCentre) => {
    const { leftId, gap } = dragDividerToPageFraction(fraction, fields);
    const left = spreadS1().frames.find((frame) => frame.id === leftId)!;
    expect((left.bounds!.x + left.bounds!.w + gap / 2) / 0.5).toBeCloseTo(expectedCentre, 4);
    act(() => current.undo());
    expect(current.canUndo).toBe(false);
  });
});

describe("print guides", () => {
  it("switch on and off, remembered under the album editor's key", () => {
    renderCanvas();
    const toggle = screen.getByRole("switch");
    expect(toggle).not.toBeChecked();
    expect(screen.queryByTestId("album-print-guides")).toBeNull();
    fireEvent.click(toggle);
    expect(screen.getByTestId("album-print-guides")).toBeInTheDocument();
    expect(window.localStorage.getItem("nobra.albumEditor.showPrintGuides")).toBe("1");
  });
});

describe("without spreads", () => {
  it("offers to add the first spread", () => {
    render(<Harness doc={{ ...editorDocument(0), spreads: [] }} />);
    fireEvent.click(screen.getByRole("button", { name: "Add first spread" }));
    expect(current.doc.spreads).toHaveLength(1);
  });
});

describe("the empty-page panel", () => {
  it("passes a right click on it to the empty frame underneath, else to the page", () => {
    const onOpenFinder = vi.fn();
    function PanelHarness({ doc }: { doc: AlbumDocument }) {
      const editor = useAlbumEditorDocument(doc, { recordAction: () => {} });
      current = editor;
      return (
        <SpreadCanvas
          editor={editor}
          onOpenFinder={onOpenFinder}
          renderEmptyPagePanel={() => <div data-testid="empty-panel">Fill this page</div>}
        />
      );
    }
    render(<PanelHarness doc={editorDocument(3, 2)} />);
    act(() => current.focusSpread("s1"));
    const leftFrames = spreadS1().frames.filter((frame) => (frame.bounds?.x ?? 0) < 0.5);
    act(() => leftFrames.forEach((frame) => current.setFramePhoto("s1", frame.id, null)));

    const emptied = leftFrames[0];
    const box = emptied.bounds!;
    const at = {
      clientX: (box.x + box.w / 2) * STAGE.width,
      clientY: (box.y + box.h / 2) * STAGE.height,
    };
    fireEvent.contextMenu(screen.getByTestId("empty-panel"), at);
    expect(onOpenFinder).toHaveBeenLastCalledWith(
      expect.objectContaining({ spreadId: "s1", frameId: emptied.id }),
    );
  });
});
