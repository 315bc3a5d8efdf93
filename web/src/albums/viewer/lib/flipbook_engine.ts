// The page-turn engine on positioned elements: each side is an element; a running turn moves
// and clips them every animation frame. The engine owns its frame loop and listeners, and
// `destroy()` ends both.
import { isBoardSide, viewSides } from "./book";
import {
  foldLine,
  reflection,
  restingShift,
  startCorner,
  turnProgress,
  type Direction,
  type Point,
} from "./turn_geometry";
import { TurnQueue, type TurnFrame } from "./turn_queue";

export interface FlipbookElements {
  shift: HTMLElement;
  book: HTMLElement;
  sides: HTMLElement[];
}

export interface FlipbookOptions {
  startView?: number;
  boardOverhang?: number;
  reducedMotion?: boolean;
  onViewChange?: (view: number) => void;
  onBusyChange?: (busy: boolean) => void;
  /** The clock and frame scheduler; the window's by default. */
  now?: () => number;
  requestFrame?: (callback: FrameRequestCallback) => number;
  cancelFrame?: (handle: number) => void;
}

const polygon = (points: Point[]) =>
  `polygon(${points.map((p) => `${p.x.toFixed(2)}px ${p.y.toFixed(2)}px`).join(", ")})`;

/** The part of a rectangle on the side of the line (through `mid`, along normal n) where n·(p−mid) ≤ 0. */
function clipRect(rect: Point[], mid: Point, normal: Point, keepBehind: boolean): Point[] {
  const side = (p: Point) => (p.x - mid.x) * normal.x + (p.y - mid.y) * normal.y;
  const inside = (p: Point) => (keepBehind ? side(p) <= 0 : side(p) >= 0);
  const out: Point[] = [];
  for (let i = 0; i < rect.length; i++) {
    const a = rect[i];
    const b = rect[(i + 1) % rect.length];
    if (inside(a)) out.push(a);
    if (inside(a) !== inside(b)) {
      const t = side(a) / (side(a) - side(b));
      out.push({ x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t });
    }
  }
  return out;
}

export class FlipbookEngine {
  private queue: TurnQueue;
  private frameHandle: number | null = null;
  private width = 0;
  private height = 0;
  private destroyed = false;
  private readonly now: () => number;
  private readonly requestFrame: (callback: FrameRequestCallback) => number;
  private readonly cancelFrame: (handle: number) => void;

  constructor(
    private readonly elements: FlipbookElements,
    private readonly options: FlipbookOptions = {},
  ) {
    this.now = options.now ?? (() => performance.now());
    this.requestFrame =
      options.requestFrame ?? ((callback) => window.requestAnimationFrame(callback));
    this.cancelFrame = options.cancelFrame ?? ((handle) => window.cancelAnimationFrame(handle));
    this.queue = this.makeQueue(options.startView ?? 0);
    elements.book.addEventListener("click", this.onClick);
  }

  get currentView(): number {
    return this.queue.view;
  }

  get lastView(): number {
    return Math.floor(this.elements.sides.length / 2);
  }

  /** Turns begun so far (each animates once). */
  get turnsStarted(): number {
    return this.queue.turnsStarted;
  }

  setSize(width: number, height: number): void {
    this.width = width;
    this.height = height;
    const view = this.queue.view;
    this.queue.stop();
    this.queue = this.makeQueue(view);
    this.draw(null);
  }

  next(): void {
    this.queue.next(this.now());
    this.schedule();
  }

  prev(): void {
    this.queue.prev(this.now());
    this.schedule();
  }

  goTo(view: number): void {
    this.queue.goTo(view, this.now());
    this.schedule();
  }

  destroy(): void {
    this.destroyed = true;
    if (this.frameHandle !== null) this.cancelFrame(this.frameHandle);
    this.frameHandle = null;
    this.queue.stop();
    this.elements.book.removeEventListener("click", this.onClick);
  }

  private makeQueue(view: number): TurnQueue {
    return new TurnQueue({
      view,
      lastView: this.lastView,
      width: Math.max(1, this.width),
      height: Math.max(1, this.height),
      reducedMotion: this.options.reducedMotion,
      onViewChange: (v) => this.options.onViewChange?.(v),
      onBusyChange: (b) => this.options.onBusyChange?.(b),
    });
  }

  /** A press on the right half turns forward, on the left half back. */
  private readonly onClick = (event: MouseEvent) => {
    if (this.destroyed || this.queue.running) return;
    const box = this.elements.book.getBoundingClientRect();
    const direction: Direction = event.clientX - box.left >= box.width / 2 ? 1 : -1;
    if (!this.queue.canTurn(direction)) return;
    if (direction === 1) this.next();
    else this.prev();
  };

  private schedule(): void {
    if (this.destroyed || this.frameHandle !== null) return;
    this.frameHandle = this.requestFrame(this.onFrame);
  }

  private readonly onFrame = () => {
    this.frameHandle = null;
    if (this.destroyed) return;
    const frame = this.queue.frame(this.now());
    this.draw(frame);
    if (frame) this.schedule();
  };

  private draw(frame: TurnFrame | null): void {
    const w = this.width;
    const h = this.height;
    const count = this.elements.sides.length;
    const view = this.queue.view;
    const { left, right } = viewSides(view, count);
    const overhang = (this.options.boardOverhang ?? 0) * w;
    let shift = restingShift(view, this.lastView, w, overhang);
    const shown = new Map<number, { transform: string; clip: string; z: number }>();
    if (left !== null) shown.set(left, { transform: "translateX(0px)", clip: "none", z: 1 });
    if (right !== null) shown.set(right, { transform: `translateX(${w}px)`, clip: "none", z: 1 });
    if (frame) {
      const turning = frame.direction === 1 ? right : left;
      const behind = frame.direction === 1 ? 2 * view + 1 : 2 * view - 2;
      const under = frame.direction === 1 ? 2 * view + 2 : 2 * view - 3;
      const progress = turnProgress(frame.direction, frame.point, w);
      const nextShift = restingShift(view + frame.direction, this.lastView, w, overhang);
      shift += (nextShift - shift) * progress;
      if (under >= 0 && under < count) {
        shown.set(under, {
          transform: `translateX(${frame.direction === 1 ? w : 0}px)`,
          clip: "none",
          z: 0,
        });
      }
      const hard = turning !== null && isBoardSide(turning, count);
      if (turning !== null && hard) {
        const angle = -180 * progress * frame.direction;
        const origin = frame.direction === 1 ? "left" : "right";
        shown.set(turning, {
          transform: `translateX(${frame.direction === 1 ? w : 0}px) perspective(${5.5 * w}px) rotateY(${angle}deg)`,
          clip: origin,
          z: 2,
        });
      } else if (turning !== null) {
        const corner = startCorner(frame.direction, frame.corner, w, h);
        const fold = foldLine(corner, frame.point);
        const x0 = frame.direction === 1 ? w : 0;
        const page = [
          { x: x0, y: 0 },
          { x: x0 + w, y: 0 },
          { x: x0 + w, y: h },
          { x: x0, y: h },
        ];
        const flat = fold ? clipRect(page, fold.mid, fold.normal, true) : page;
        const local = (points: Point[]) => points.map((p) => ({ x: p.x - x0, y: p.y }));
        shown.set(turning, { transform: `translateX(${x0}px)`, clip: polygon(local(flat)), z: 2 });
        if (fold && behind >= 0 && behind < count) {
          const [a, b, c, d, e, f] = reflection(fold);
          const mirror = frame.direction === 1 ? 2 * w : w;
          const lifted = clipRect(page, fold.mid, fold.normal, false).map((p) => ({
            x: mirror - p.x,
            y: p.y,
          }));
          shown.set(behind, {
            transform: `matrix(${a}, ${b}, ${c}, ${d}, ${e}, ${f}) translateX(${mirror}px) scaleX(-1)`,
            clip: polygon(lifted.map((p) => ({ x: p.x, y: p.y }))),
            z: 3,
          });
        }
      }
    }
    this.elements.shift.style.transform = `translateX(${shift}px)`;
    this.elements.sides.forEach((element, index) => {
      const place = shown.get(index);
      element.style.visibility = place ? "visible" : "hidden";
      if (!place) return;
      element.style.transform = place.transform;
      element.style.transformOrigin =
        place.clip === "left" || place.clip === "right" ? place.clip : "0 0";
      element.style.clipPath =
        place.clip === "left" || place.clip === "right" ? "none" : place.clip;
      element.style.zIndex = String(place.z);
    });
  }
}
