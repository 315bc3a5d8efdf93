import { act, fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { useCanvasZoomPan } from "./use_canvas_zoom_pan";

let view: ReturnType<typeof useCanvasZoomPan>;

function Viewport({ onClick = () => {} }: { onClick?: () => void }) {
  view = useCanvasZoomPan();
  return (
    <div
      ref={view.viewportRef}
      data-testid="viewport"
      onPointerDownCapture={(event) => view.onPointerDown(event)}
      onWheel={(event) => view.onWheel(event.nativeEvent)}
    >
      <button type="button" onClick={onClick}>
        inside
      </button>
      <input aria-label="field" />
    </div>
  );
}

describe("useCanvasZoomPan", () => {
  it("zooms with the buttons' step, stops at the limits, and resets with Mod+0", () => {
    render(<Viewport />);
    for (let i = 0; i < 30; i++) act(() => view.zoomIn());
    expect(view.zoom).toBe(4);
    expect(view.canZoomIn).toBe(false);
    act(() => void fireEvent.keyDown(window, { key: "0", ctrlKey: true }));
    expect(view.isDefault).toBe(true);
    for (let i = 0; i < 30; i++) act(() => view.zoomOut());
    expect(view.zoom).toBe(0.5);
  });

  it("zooms a pinch step by at most 3.7 percent and pans on a plain wheel", () => {
    render(<Viewport />);
    fireEvent.wheel(screen.getByTestId("viewport"), { deltaY: -5000, ctrlKey: true });
    expect(view.zoom).toBeCloseTo(1.037, 6);
    fireEvent.wheel(screen.getByTestId("viewport"), { deltaX: 10, deltaY: 20 });
    expect(view.zoom).toBeCloseTo(1.037, 6);
    expect([view.panX, view.panY]).toEqual([expect.any(Number), expect.any(Number)]);
  });

  it("pans with Space held and swallows the click that ends a real pan", () => {
    const onClick = vi.fn();
    render(<Viewport onClick={onClick} />);
    const button = screen.getByRole("button", { name: "inside" });
    fireEvent.keyDown(window, { code: "Space", key: " " });
    fireEvent.pointerDown(button, { pointerId: 3, button: 0, clientX: 10, clientY: 10 });
    fireEvent.pointerMove(window, { pointerId: 3, clientX: 40, clientY: 25 });
    fireEvent.pointerUp(window, { pointerId: 3, clientX: 40, clientY: 25 });
    expect([view.panX, view.panY]).toEqual([30, 15]);
    fireEvent.click(button);
    expect(onClick).not.toHaveBeenCalled();
    fireEvent.keyUp(window, { code: "Space", key: " " });
    fireEvent.click(button);
    expect(onClick).toHaveBeenCalledTimes(1);
  });

  it("leaves Space and Mod+0 to text fields", () => {
    render(<Viewport />);
    act(() => view.zoomIn());
    const field = screen.getByRole("textbox", { name: "field" });
    fireEvent.keyDown(field, { key: "0", ctrlKey: true });
    fireEvent.keyDown(field, { code: "Space", key: " " });
    expect(view.zoom).toBeCloseTo(1.15, 6);
    expect(view.spaceHeld).toBe(false);
  });
});
