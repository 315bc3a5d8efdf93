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
  elements.book.getBoundingClientRect = () => ({ left: 0, width: 800 }) as DOMRect;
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
  return { engine, elements, views, frames, step, runToRest };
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
    const { engine, elements, runToRest } = book(8, 2);
    elements.book.dispatchEvent(new MouseEvent("click", { clientX: 600 }));
    runToRest();
    expect(engine.currentView).toBe(3);
    elements.book.dispatchEvent(new MouseEvent("click", { clientX: 100 }));
    runToRest();
    expect(engine.currentView).toBe(2);
  });

  it("stops its frames and listens no more once destroyed", () => {
    const { engine, elements, frames, step } = book(8, 2);
    engine.next();
    step();
    expect(frames.size).toBe(1);
    engine.destroy();
    expect(frames.size).toBe(0);
    elements.book.dispatchEvent(new MouseEvent("click", { clientX: 600 }));
    expect(frames.size).toBe(0);
    expect(engine.currentView).toBe(2);
  });
});
