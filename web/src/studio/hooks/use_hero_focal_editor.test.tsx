import { act, renderHook } from "@testing-library/react";
import { stubResizeObserver } from "../../lib/testing/page_layout";
import type { Framing } from "../lib/page_draft";
import { useHeroFocalEditor, ZOOM_COMMIT_DELAY_MS } from "./use_hero_focal_editor";

const centre: Framing = { focal: { x: 0.5, y: 0.5 }, zoom: 1 };

function setUp(enabled = true) {
  const frame = document.createElement("div");
  const control = document.createElement("button");
  frame.appendChild(control);
  document.body.appendChild(frame);
  frame.setPointerCapture = () => {};
  const commits: Framing[] = [];
  const renders = { count: 0 };
  const hook = renderHook(() => {
    renders.count += 1;
    return useHeroFocalEditor({
      enabled,
      mediaKey: "hero.jpg",
      committed: centre,
      onCommit: (framing) => commits.push(framing),
    });
  });
  act(() => hook.result.current.frameRef(frame));
  return { frame, control, commits, hook, renders };
}

/** A frame that reports its size when observed, as the window's layout would. */
function stubSizedFrame(width: number, height: number) {
  vi.stubGlobal(
    "ResizeObserver",
    class {
      constructor(private report: ResizeObserverCallback) {}
      observe() {
        const entry = { contentRect: { width, height } } as ResizeObserverEntry;
        this.report([entry], this as unknown as ResizeObserver);
      }
      disconnect() {}
    },
  );
}

const pointer = (type: string, x: number, y = 0) => {
  const event = new MouseEvent(type, { bubbles: true, cancelable: true, clientX: x, clientY: y });
  return Object.defineProperty(event, "pointerId", { value: 1 });
};

const wheel = (deltaY: number, ctrlKey: boolean) =>
  new WheelEvent("wheel", { deltaY, deltaMode: 0, ctrlKey, bubbles: true, cancelable: true });

/** Runs the animation frame the wheel steps wait for. */
const nextFrame = () => act(() => void vi.advanceTimersToNextFrame());

describe("hero framing gestures", () => {
  beforeEach(() => {
    stubResizeObserver();
    vi.useFakeTimers();
  });
  afterEach(() => {
    vi.useRealTimers();
    vi.unstubAllGlobals();
    document.body.innerHTML = "";
  });

  it("commits three quick zoom changes once, with the last zoom", () => {
    const { commits, hook } = setUp();
    act(() => {
      hook.result.current.setZoom(1.4, "soon");
      hook.result.current.setZoom(1.8, "soon");
      hook.result.current.setZoom(2.2, "soon");
    });
    act(() => vi.advanceTimersByTime(ZOOM_COMMIT_DELAY_MS - 1));
    expect(commits).toEqual([]);
    act(() => vi.advanceTimersByTime(1));
    expect(commits).toEqual([{ focal: { x: 0.5, y: 0.5 }, zoom: 2.2 }]);
  });

  it.each([
    [0.2, 1],
    [5, 3],
  ])("holds a zoom of %s at %s", (value, held) => {
    const { commits, hook } = setUp();
    act(() => hook.result.current.setZoom(value, "now"));
    expect(commits).toEqual([{ focal: { x: 0.5, y: 0.5 }, zoom: held }]);
  });

  it("zooms on Ctrl+wheel only, keeping the page from zooming", () => {
    const { frame, hook } = setUp();
    const plain = wheel(-100, false);
    act(() => void frame.dispatchEvent(plain));
    expect(plain.defaultPrevented).toBe(false);
    expect(hook.result.current.liveZoom.get()).toBe(1);
    const zooming = wheel(-100, true);
    act(() => void frame.dispatchEvent(zooming));
    expect(zooming.defaultPrevented).toBe(true);
    nextFrame();
    expect(hook.result.current.liveZoom.get()).toBeGreaterThan(1);
  });

  it("applies the wheel steps between two frames once, as their sum", () => {
    const { frame, hook } = setUp();
    const shown: number[] = [];
    hook.result.current.liveZoom.subscribe(() => shown.push(hook.result.current.liveZoom.get()));
    act(() => {
      for (const step of [-100, -100, -100]) frame.dispatchEvent(wheel(step, true));
    });
    expect(shown).toEqual([]);
    nextFrame();
    expect(shown).toHaveLength(1);
    expect(shown[0]).toBeCloseTo(Math.pow(1.0015, 300), 6);
    act(() => void frame.dispatchEvent(wheel(100, true)));
    nextFrame();
    expect(shown).toHaveLength(2);
    expect(shown[1]).toBeCloseTo(Math.pow(1.0015, 200), 6);
  });

  it("drops wheel steps still waiting for a frame when the frame goes away", () => {
    const { frame, commits, hook } = setUp();
    act(() => void frame.dispatchEvent(wheel(-100, true)));
    hook.unmount();
    nextFrame();
    act(() => vi.advanceTimersByTime(ZOOM_COMMIT_DELAY_MS));
    expect(hook.result.current.liveZoom.get()).toBe(1);
    expect(commits).toEqual([]);
  });

  it("commits a drag but not a click, and never starts one on a control", () => {
    const { frame, control, commits } = setUp();
    act(() => {
      frame.dispatchEvent(pointer("pointerdown", 100));
      frame.dispatchEvent(pointer("pointerup", 101));
    });
    expect(commits).toEqual([]);
    act(() => {
      control.dispatchEvent(pointer("pointerdown", 100));
      frame.dispatchEvent(pointer("pointermove", 300));
      frame.dispatchEvent(pointer("pointerup", 300));
    });
    expect(commits).toEqual([]);
    act(() => {
      frame.dispatchEvent(pointer("pointerdown", 100));
      frame.dispatchEvent(pointer("pointermove", 110));
      frame.dispatchEvent(pointer("pointerup", 110));
    });
    expect(commits).toHaveLength(1);
  });

  it("moves and zooms the picture by its transform alone, rendering nothing until the commit", () => {
    stubSizedFrame(1000, 500);
    const { frame, commits, hook, renders } = setUp();
    const picture = document.createElement("img");
    act(() => {
      hook.result.current.mediaRef(picture);
      // Twice the frame's width at zoom 1: it moves sideways only.
      hook.result.current.onMediaSize(2000, 500);
    });
    expect(hook.result.current.mediaStyle).toMatchObject({ width: 1000 * 2, height: 500 });
    expect(picture.style.transform).toBe("translate(-500px, 0px) scale(1)");

    act(() => void frame.dispatchEvent(pointer("pointerdown", 600)));
    const rendersWhileDragging = renders.count;
    act(() => {
      frame.dispatchEvent(pointer("pointermove", 500));
      frame.dispatchEvent(pointer("pointermove", 400));
    });
    expect(picture.style.transform).toBe("translate(-700px, 0px) scale(1)");
    expect(frame.dataset.focalX).toBe("0.6000");
    for (const step of [-100, -100, -100]) {
      act(() => void frame.dispatchEvent(wheel(step, true)));
      nextFrame();
    }
    expect(picture.style.transform).toMatch(/scale\(1\.[1-9]\d*\)$/);
    expect(frame.dataset.zoom).toBe(hook.result.current.liveZoom.get().toFixed(2));
    expect(renders.count).toBe(rendersWhileDragging);
    expect(commits).toEqual([]);

    act(() => void frame.dispatchEvent(pointer("pointerup", 400)));
    expect(commits).toEqual([
      { focal: { x: 0.6, y: 0.5 }, zoom: hook.result.current.liveZoom.get() },
    ]);
  });

  it("attaches nothing while disabled", () => {
    const { frame, commits } = setUp(false);
    const zooming = wheel(-100, true);
    act(() => {
      frame.dispatchEvent(zooming);
      frame.dispatchEvent(pointer("pointerdown", 0));
      frame.dispatchEvent(pointer("pointerup", 50));
    });
    expect(zooming.defaultPrevented).toBe(false);
    expect(commits).toEqual([]);
  });
});
