import { render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ConfettiBurst } from "./confetti_burst";

describe("the confetti", () => {
  // No 2-D drawing here: the confetti ends at once.
  beforeEach(() => {
    vi.spyOn(HTMLCanvasElement.prototype, "getContext").mockReturnValue(null);
  });
  afterEach(() => {
    vi.unstubAllGlobals();
    vi.restoreAllMocks();
  });

  it("covers the window in device pixels and ends at once without a 2-D context", () => {
    vi.stubGlobal("devicePixelRatio", 2);
    const onDone = vi.fn();
    render(<ConfettiBurst originX={100} originY={60} onDone={onDone} />);
    const canvas = screen.getByTestId("confetti-burst") as HTMLCanvasElement;
    expect([canvas.width, canvas.height]).toEqual([window.innerWidth * 2, window.innerHeight * 2]);
    expect(canvas).toHaveClass("pointer-events-none");
    expect(onDone).toHaveBeenCalledTimes(1);
  });
});
