import { FlipbookEngine } from "./flipbook_engine";

/** A book of `sides` side elements and a frame loop stepped by hand. */
function book(sides: number, startView = 0) {
  let now = 0;
  let nextHandle = 1;
  const frames = new Map<number, FrameRequestCallback>();
  const elements = {
    shift: document.createElement("div"),
    book: document.createElement("div"),
    sides: Array.from({ length: sides }, () => document.createElement("div")),
  };
  elements.book.getBoundingClientRect = () => ({ left: 0, top: 0, width: 800 }) as DOMRect;
  const views: number[] = [];
  const engine = new FlipbookEngine(elements, {
    startView,
    now: () => now,
    requestFrame: (callback) => {
      frames.set(nextHandle, callback);
      return nextHandle++;
    },
    cancelFrame: (handle) => void frames.delete(handle),
    onViewChange: (view) => views.push(view),
  });
  engine.setSize(400, 300);
  const step = () => {
    now += 16;
    const pending = [...frames.entries()];
    frames.clear();
    for (const [, callback] of pending) callback(now);
  };
  const runToRest = () => {
    for (let i = 0; i < 1000 && frames.size > 0; i++) step();
  };
  /** A pointer event on the book at (x, y), `at` milliseconds in. */
  const pointer = (type: string, x: number, y: number, at = now, pointerType = "mouse") => {
    now = Math.max(now, at);
    const event = new PointerEvent(type, {
      clientX: x,
      clientY: y,
      pointerId: 1,
      isPrimary: true,
      button: 0,
      pointerType,
      bubbles: true,
    });
    Object.defineProperty(event, "timeStamp", { value: at });
    elements.book.dispatchEvent(event);
  };
  return { engine, elements, views, frames, step, runToRest, pointer };
}

const visible = (elements: { sides: HTMLElement[] }) =>
  elements.sides.flatMap((side, index) => (side.style.visibility === "visible" ? [index] : []));

describe("the flipbook engine", () => {
  it("shows the cover alone at first and a spread's two pages after two turns", () => {
    const { engine, elements, runToRest } = book(8);
    expect(visible(elements)).toEqual([0]);
    expect(elements.shift.style.transform).toBe("translateX(-200px)");
    engine.next();
    runToRest();
    engine.next();
    runToRest();
    expect(engine.currentView).toBe(2);
    expect(visible(elements)).toEqual([3, 4]);
    expect(elements.shift.style.transform).toBe("translateX(0px)");
  });

  it("animates one turn for End on the first view of a long album", () => {
    const { engine, views, runToRest } = book(64);
    engine.goTo(engine.lastView);
    runToRest();
    expect(engine.currentView).toBe(32);
    expect(engine.turnsStarted).toBe(1);
    expect(views).toEqual([31, 32]);
  });

  it("turns forward on a click on the right page and back on the left", () => {
    const { engine, pointer, runToRest } = book(8, 2);
    pointer("pointerdown", 600, 200);
    pointer("pointerup", 602, 201);
    runToRest();
    expect(engine.currentView).toBe(3);
    pointer("pointerdown", 100, 200);
    pointer("pointerup", 100, 200);
    runToRest();
    expect(engine.currentView).toBe(2);
  });

  // Each move is [x, milliseconds]; the release is 1 ms after the last move.
  it.each<[string, number, [number, number][]]>([
    [
      "dragged past the spine slowly",
      3,
      [
        [780, 0],
        [700, 100],
        [500, 200],
        [300, 300],
      ],
    ],
    [
      "dragged a little slowly",
      2,
      [
        [780, 0],
        [760, 100],
        [740, 200],
        [700, 300],
      ],
    ],
    [
      "flicked a little towards the spine",
      3,
      [
        [780, 0],
        [770, 10],
        [740, 20],
        [700, 30],
      ],
    ],
    [
      "dragged past the spine and flicked back",
      2,
      [
        [780, 0],
        [300, 1000],
        [320, 1010],
      ],
    ],
  ])("a page %s ends on view %i", (_, endView, moves) => {
    const { engine, pointer, runToRest } = book(8, 2);
    moves.forEach(([x, at], i) => pointer(i === 0 ? "pointerdown" : "pointermove", x, 280, at));
    const [x, at] = moves.at(-1)!;
    pointer("pointerup", x, 280, at + 1);
    runToRest();
    expect(engine.currentView).toBe(endView);
  });

  it("folds a dragged soft page and moves its back over the spread", () => {
    const { elements, pointer } = book(8, 2);
    pointer("pointerdown", 790, 290);
    pointer("pointermove", 600, 250, 50);
    // View 2 shows sides 3 and 4; turning side 4 uncovers side 6 and shows side 5 folded over.
    expect(elements.sides[4].style.clipPath).toMatch(/^polygon/);
    expect(elements.sides[5].style.visibility).toBe("visible");
    expect(elements.sides[5].style.transform).toMatch(/^matrix/);
    expect(elements.sides[6].style.visibility).toBe("visible");
  });

  it.each(["pointercancel", "lostpointercapture"])(
    "lets a dragged page fall back on %s",
    (type) => {
      const { engine, elements, pointer, runToRest } = book(8, 2);
      pointer("pointerdown", 780, 280);
      pointer("pointermove", 200, 280, 100);
      pointer(type, 200, 280, 200);
      runToRest();
      expect(engine.currentView).toBe(2);
      expect(elements.sides[5].style.visibility).toBe("hidden");
      // The pointer that was cancelled no longer drags.
      pointer("pointermove", 100, 280, 300);
      expect(elements.sides[5].style.visibility).toBe("hidden");
    },
  );

  it("lets a dragged page fall back when the window loses focus", () => {
    const { engine, pointer, runToRest } = book(8, 2);
    pointer("pointerdown", 780, 280);
    pointer("pointermove", 100, 280, 100);
    window.dispatchEvent(new Event("blur"));
    runToRest();
    expect(engine.currentView).toBe(2);
  });

  it("lifts a corner under the mouse and lets it fall back when the mouse leaves", () => {
    const { engine, elements, pointer, runToRest } = book(8, 2);
    pointer("pointermove", 795, 295);
    runToRest();
    expect(elements.sides[4].style.clipPath).toMatch(/^polygon/);
    pointer("pointerleave", 900, 295);
    runToRest();
    expect(elements.sides[4].style.clipPath).toBe("none");
    expect(engine.currentView).toBe(2);
    expect(engine.turnsStarted).toBe(0);
  });

  it("stops its frames and listens no more once destroyed", () => {
    const { engine, frames, step, pointer } = book(8, 2);
    engine.next();
    step();
    expect(frames.size).toBe(1);
    engine.destroy();
    expect(frames.size).toBe(0);
    pointer("pointerdown", 600, 200);
    pointer("pointerup", 600, 200);
    pointer("pointermove", 795, 295);
    window.dispatchEvent(new Event("blur"));
    expect(frames.size).toBe(0);
    expect(engine.currentView).toBe(2);
  });
});
