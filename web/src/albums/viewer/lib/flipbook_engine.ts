// The page-turn engine on positioned elements: each side is an element; a running turn moves
// and clips them every animation frame. The engine owns its frame loop and listeners, and
// `destroy()` ends both.
import { isBoardSide, viewSides } from "./book";
import {
  drawBase,
  drawBoardShade,
  drawFlapShade,
  drawFlatShade,
  reflectAcross,
} from "./book_shading";
import {
  canvasPadding,
  foldLine,
  limitCorner,
  peekCorner,
  peekPoint,
  pressTurn,
  reflection,
  releaseCompletes,
  restingShift,
  shadowStrength,
  smoothSpeed,
  startCorner,
  turnProgress,
  type Point,
} from "./turn_geometry";
import { TurnQueue, type TurnFrame } from "./turn_queue";

export interface FlipbookElements {
  shift: HTMLElement;
  book: HTMLElement;
  sides: HTMLElement[];
  /** Under the pages: boards, page blocks and the gutter. */
  base?: HTMLCanvasElement;
  /** Between the lying pages and the turning one: the shade cast by the turning page. */
  under?: HTMLCanvasElement;
  /** Above the pages: the flap's drop shadow and shading. */
  over?: HTMLCanvasElement;
}

export interface FlipbookOptions {
  startView?: number;
  boardOverhang?: number;
  boardColor?: string;
  reducedMotion?: boolean;
  onViewChange?: (view: number) => void;
  onBusyChange?: (busy: boolean) => void;
  /** The clock and frame scheduler; the window's by default. */
  now?: () => number;
  requestFrame?: (callback: FrameRequestCallback) => number;
  cancelFrame?: (handle: number) => void;
  /** The canvases' pixels per CSS pixel (capped at 2); the screen's by default. */
  pixelRatio?: number;
}

interface Drag {
  pointerId: number;
  offset: Point;
  press: Point;
  last: Point;
  lastTime: number;
  speed: number;
  hard: boolean;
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
  private drag: Drag | null = null;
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
    const { book } = elements;
    book.addEventListener("pointerdown", this.onPointerDown);
    book.addEventListener("pointermove", this.onPointerMove);
    book.addEventListener("pointerup", this.onPointerUp);
    book.addEventListener("pointercancel", this.onPointerCancel);
    book.addEventListener("lostpointercapture", this.onPointerCancel);
    book.addEventListener("pointerleave", this.onPointerLeave);
    window.addEventListener("blur", this.onBlur);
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
    this.drag = null;
    this.queue.stop();
    this.queue = this.makeQueue(view);
    this.sizeCanvases();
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
    this.drag = null;
    this.queue.stop();
    const { book } = this.elements;
    book.removeEventListener("pointerdown", this.onPointerDown);
    book.removeEventListener("pointermove", this.onPointerMove);
    book.removeEventListener("pointerup", this.onPointerUp);
    book.removeEventListener("pointercancel", this.onPointerCancel);
    book.removeEventListener("lostpointercapture", this.onPointerCancel);
    book.removeEventListener("pointerleave", this.onPointerLeave);
    window.removeEventListener("blur", this.onBlur);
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

  /** The pointer in the open book's coordinates. */
  private bookPoint(event: PointerEvent): Point {
    const box = this.elements.book.getBoundingClientRect();
    const scale = box.width > 0 && this.width > 0 ? (2 * this.width) / box.width : 1;
    return { x: (event.clientX - box.left) * scale, y: (event.clientY - box.top) * scale };
  }

  /** Whether the sheet turned from the current view in `direction` is a stiff board. */
  private hardTurn(direction: 1 | -1): boolean {
    const { left, right } = viewSides(this.queue.view, this.elements.sides.length);
    const turning = direction === 1 ? right : left;
    return turning !== null && isBoardSide(turning, this.elements.sides.length);
  }

  private readonly onPointerDown = (event: PointerEvent) => {
    if (this.destroyed || this.drag || !event.isPrimary) return;
    if (event.pointerType === "mouse" && event.button !== 0) return;
    const press = this.bookPoint(event);
    const { direction, corner } = pressTurn(press, this.width, this.height);
    const point = this.queue.grab(direction, corner, this.now());
    if (!point) return;
    event.preventDefault();
    this.elements.book.setPointerCapture?.(event.pointerId);
    this.drag = {
      pointerId: event.pointerId,
      offset: { x: point.x - press.x, y: point.y - press.y },
      press,
      last: press,
      lastTime: event.timeStamp,
      speed: 0,
      hard: this.hardTurn(direction),
    };
    this.draw(this.queue.frame(this.now()));
  };

  private readonly onPointerMove = (event: PointerEvent) => {
    if (this.destroyed) return;
    const drag = this.drag;
    const point = this.bookPoint(event);
    if (drag) {
      if (event.pointerId !== drag.pointerId) return;
      drag.speed = smoothSpeed(drag.speed, point.x - drag.last.x, event.timeStamp - drag.lastTime);
      drag.last = point;
      drag.lastTime = event.timeStamp;
      const held = this.queue.holding;
      if (!held) return;
      const corner = { x: point.x + drag.offset.x, y: point.y + drag.offset.y };
      this.queue.drag(
        drag.hard ? corner : limitCorner(corner, held.corner, this.width, this.height),
      );
      this.draw(this.queue.frame(this.now()));
      return;
    }
    if (event.pointerType !== "mouse" || this.queue.running?.ends === "turn") return;
    const near = peekCorner(point, this.width, this.height);
    if (near && this.queue.canTurn(near.direction)) {
      const to = peekPoint(
        near.direction,
        near.corner,
        this.hardTurn(near.direction),
        this.width,
        this.height,
      );
      this.queue.peek(near.direction, near.corner, to, this.now());
    } else {
      this.queue.unpeek(this.now());
    }
    this.schedule();
  };

  private readonly onPointerUp = (event: PointerEvent) => {
    const drag = this.drag;
    if (!drag || event.pointerId !== drag.pointerId) return;
    const point = this.bookPoint(event);
    const held = this.queue.holding;
    this.drag = null;
    if (!held) return;
    const completes = releaseCompletes({
      direction: held.direction,
      moved: Math.hypot(point.x - drag.press.x, point.y - drag.press.y),
      speed: drag.speed,
      progress: turnProgress(held.direction, held.point, this.width),
    });
    this.queue.release(completes, this.now());
    this.schedule();
  };

  /** A drag that ends without a release (cancelled, capture lost, window left) falls back. */
  private readonly onPointerCancel = (event: PointerEvent) => {
    if (this.drag && event.pointerId === this.drag.pointerId) this.fallBack();
  };

  private readonly onBlur = () => {
    if (this.drag) this.fallBack();
    else this.queue.unpeek(this.now());
    this.schedule();
  };

  private readonly onPointerLeave = (event: PointerEvent) => {
    if (this.drag || event.pointerType !== "mouse") return;
    this.queue.unpeek(this.now());
    this.schedule();
  };

  private fallBack(): void {
    this.drag = null;
    this.queue.release(false, this.now());
    this.schedule();
  }

  private schedule(): void {
    if (this.destroyed || this.frameHandle !== null) return;
    this.frameHandle = this.requestFrame(this.onFrame);
  }

  private readonly onFrame = () => {
    this.frameHandle = null;
    if (this.destroyed) return;
    const frame = this.queue.frame(this.now());
    this.draw(frame);
    if (this.queue.running) this.schedule();
  };

  private sizeCanvases(): void {
    const pad = canvasPadding(this.width, this.height);
    const ratio = Math.min(2, this.options.pixelRatio ?? window.devicePixelRatio ?? 1);
    for (const canvas of [this.elements.base, this.elements.under, this.elements.over]) {
      if (!canvas) continue;
      const cssWidth = 2 * this.width + 2 * pad;
      const cssHeight = this.height + 2 * pad;
      canvas.width = Math.max(1, Math.round(cssWidth * ratio));
      canvas.height = Math.max(1, Math.round(cssHeight * ratio));
      Object.assign(canvas.style, {
        position: "absolute",
        left: `${-pad}px`,
        top: `${-pad}px`,
        width: `${cssWidth}px`,
        height: `${cssHeight}px`,
        pointerEvents: "none",
      });
    }
  }

  /** A canvas's context, cleared and set to the open book's coordinates. */
  private context(canvas: HTMLCanvasElement | undefined): CanvasRenderingContext2D | null {
    const ctx = canvas?.getContext("2d") ?? null;
    if (!canvas || !ctx) return null;
    const pad = canvasPadding(this.width, this.height);
    const ratio = canvas.width / Math.max(1, 2 * this.width + 2 * pad);
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.clearRect(0, 0, canvas.width, canvas.height);
    ctx.setTransform(ratio, 0, 0, ratio, ratio * pad, ratio * pad);
    return ctx;
  }

  private draw(frame: TurnFrame | null): void {
    const w = this.width;
    const h = this.height;
    const count = this.elements.sides.length;
    const view = this.queue.view;
    const { left, right } = viewSides(view, count);
    const overhang = (this.options.boardOverhang ?? 0) * w;
    let shift = restingShift(view, this.lastView, w, overhang);
    const shown = new Map<
      number,
      { transform: string; clip: string; z: number; filter?: string }
    >();
    if (left !== null) shown.set(left, { transform: "translateX(0px)", clip: "none", z: 1 });
    if (right !== null) shown.set(right, { transform: `translateX(${w}px)`, clip: "none", z: 1 });
    const base = this.context(this.elements.base);
    const under = this.context(this.elements.under);
    const over = this.context(this.elements.over);
    let leftShown = left !== null;
    let rightShown = right !== null;
    if (frame) {
      const turning = frame.direction === 1 ? right : left;
      const behind = frame.direction === 1 ? 2 * view + 1 : 2 * view - 2;
      const under_ = frame.direction === 1 ? 2 * view + 2 : 2 * view - 3;
      const progress = turnProgress(frame.direction, frame.point, w);
      const nextShift = restingShift(view + frame.direction, this.lastView, w, overhang);
      shift += (nextShift - shift) * progress;
      if (under_ >= 0 && under_ < count) {
        shown.set(under_, {
          transform: `translateX(${frame.direction === 1 ? w : 0}px)`,
          clip: "none",
          z: 0,
        });
        if (frame.direction === 1) rightShown = true;
        else leftShown = true;
      }
      const hard = turning !== null && isBoardSide(turning, count);
      if (turning !== null && hard) {
        const angle = -180 * progress * frame.direction;
        const origin = frame.direction === 1 ? "left" : "right";
        const dim = `brightness(${1 - 0.28 * Math.abs(Math.sin((angle * Math.PI) / 180))})`;
        const flipped = progress > 0.5;
        shown.set(turning, {
          transform: `translateX(${frame.direction === 1 ? w : 0}px) perspective(${5.5 * w}px) rotateY(${angle}deg)`,
          clip: origin,
          z: flipped ? 1 : 2,
          filter: dim,
        });
        if (behind >= 0 && behind < count) {
          const backAngle = angle + 180 * frame.direction;
          shown.set(behind, {
            transform: `translateX(${frame.direction === 1 ? 0 : w}px) perspective(${5.5 * w}px) rotateY(${backAngle}deg)`,
            clip: frame.direction === 1 ? "right" : "left",
            z: flipped ? 2 : 1,
            filter: dim,
          });
        }
        if (under) drawBoardShade(under, { w, h, direction: frame.direction, progress });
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
          const liftedPart = clipRect(page, fold.mid, fold.normal, false);
          const lifted = liftedPart.map((p) => ({ x: mirror - p.x, y: p.y }));
          shown.set(behind, {
            transform: `matrix(${a}, ${b}, ${c}, ${d}, ${e}, ${f}) translateX(${mirror}px) scaleX(-1)`,
            clip: polygon(lifted.map((p) => ({ x: p.x, y: p.y }))),
            z: 3,
          });
          const shade = {
            w,
            fold,
            strength: shadowStrength(fold.depth, progress, w),
            flat,
            flap: liftedPart.map((p) => reflectAcross(fold, p)),
          };
          if (under) drawFlatShade(under, shade);
          if (over) drawFlapShade(over, shade);
        }
      }
    }
    if (base) {
      drawBase(base, {
        w,
        h,
        view,
        lastView: this.lastView,
        sideCount: count,
        leftShown,
        rightShown,
        boardColor: this.options.boardColor,
      });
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
      element.style.filter = place.filter ?? "";
    });
  }
}
