import { fireEvent, render, screen } from "@testing-library/react";
import { installFakeShell, type FakeShell } from "../../../lib/native/testing";
import { DragRegion } from "./drag_region";

describe("DragRegion", () => {
  let shell: FakeShell;
  beforeEach(() => {
    shell = installFakeShell();
    shell.handle("window.start_dragging", () => null);
  });
  afterEach(() => shell.restore());

  const drags = () => shell.calls.filter((c) => c.cmd === "window.start_dragging").length;

  it("starts a drag from plain content with the primary button only", () => {
    const onPointerDown = vi.fn();
    render(
      <DragRegion onPointerDown={onPointerDown}>
        <span>Title</span>
      </DragRegion>,
    );
    fireEvent.pointerDown(screen.getByText("Title"), { button: 0 });
    fireEvent.pointerDown(screen.getByText("Title"), { button: 2 });
    expect(drags()).toBe(1);
    expect(onPointerDown).toHaveBeenCalledTimes(2);
  });

  it.each([
    ["a button", <button>x</button>],
    ["an input", <input aria-label="x" />],
    ["a link", <a href="#x">x</a>],
    ["an element marked no-drag", <div data-no-drag="">x</div>],
    [
      "text inside a no-drag element",
      <div data-no-drag="">
        <span>x</span>
      </div>,
    ],
  ])("never starts a drag from %s", (_label, child) => {
    render(<DragRegion>{child}</DragRegion>);
    const target = screen.queryByText("x") ?? screen.getByLabelText("x");
    fireEvent.pointerDown(target, { button: 0 });
    expect(drags()).toBe(0);
  });
});
