// Which turns run and when: a queue of single turns animated one after another, with the time
// given by the caller so the whole book can be stepped frame by frame.
import {
  animationMs,
  easeInOutCubic,
  easeOutCubic,
  startCorner,
  targetCorner,
  type Corner,
  type Direction,
  type Point,
} from "./turn_geometry";

export const PEEK_MS = 240;

/** More turns than this from an idle book jump close to the target and animate one. */
export const MOST_ANIMATED_TURNS = 4;

export interface TurnAnimation {
  direction: Direction;
  corner: Corner;
  from: Point;
  to: Point;
  start: number;
  duration: number;
  eased: (t: number) => number;
  lift: number;
  /** "turn" completes the turn, "back" lays the page down again, "peek" holds the corner up. */
  ends: "turn" | "back" | "peek";
}

/** A corner held up by the pointer: dragged, or lifted by a peek. */
export interface HeldCorner {
  direction: Direction;
  corner: Corner;
  point: Point;
  kind: "drag" | "peek";
}

export interface TurnFrame {
  direction: Direction;
  corner: Corner;
  point: Point;
}

export interface TurnQueueOptions {
  view: number;
  lastView: number;
  width: number;
  height: number;
  reducedMotion?: boolean;
  onViewChange?: (view: number) => void;
  onBusyChange?: (busy: boolean) => void;
}

export class TurnQueue {
  view: number;
  readonly lastView: number;
  private readonly queue: Direction[] = [];
  private animation: TurnAnimation | null = null;
  private held: HeldCorner | null = null;
  private busy = false;
  /** Turns started since creation (for the viewer's tests and bench). */
  turnsStarted = 0;

  constructor(private readonly options: TurnQueueOptions) {
    this.view = options.view;
    this.lastView = options.lastView;
  }

  get running(): TurnAnimation | null {
    return this.animation;
  }

  get holding(): HeldCorner | null {
    return this.held;
  }

  /** Whether a peek (rising or falling) is all that moves: a press may take it over. */
  get peeking(): boolean {
    return this.queue.length === 0 && (this.held?.kind ?? this.animation?.ends) === "peek";
  }

  canTurn(direction: Direction, view = this.view): boolean {
    return direction === 1 ? view < this.lastView : view > 0;
  }

  next(now: number): void {
    this.enqueue([1], now);
  }

  prev(now: number): void {
    this.enqueue([-1], now);
  }

  goTo(target: number, now: number): void {
    const clamped = Math.max(0, Math.min(this.lastView, Math.round(target)));
    const pending = this.queue.reduce<number>(
      (view, turn) => view + turn,
      this.view + (this.animation?.ends === "turn" ? this.animation.direction : 0),
    );
    const turns = clamped - pending;
    if (turns === 0) return;
    const direction: Direction = turns > 0 ? 1 : -1;
    if (this.held?.kind === "drag") return;
    this.dropPeek();
    if (!this.animation && this.queue.length === 0 && Math.abs(turns) > MOST_ANIMATED_TURNS) {
      this.setView(clamped - direction);
      this.enqueue([direction], now);
      return;
    }
    this.enqueue(
      Array.from({ length: Math.abs(turns) }, () => direction),
      now,
    );
  }

  /** Advances to `now`: the dragged corner of the running turn, or null when idle. */
  frame(now: number): TurnFrame | null {
    let animation = this.animation;
    while (animation && now >= animation.start + animation.duration) {
      this.finish(animation, animation.start + animation.duration);
      animation = this.animation;
    }
    if (!animation) {
      const held = this.held;
      return held && { direction: held.direction, corner: held.corner, point: held.point };
    }
    const t = Math.max(0, (now - animation.start) / animation.duration);
    const e = animation.eased(t);
    const lift = animation.lift * Math.sin(Math.PI * e);
    return {
      direction: animation.direction,
      corner: animation.corner,
      point: {
        x: animation.from.x + (animation.to.x - animation.from.x) * e,
        y: animation.from.y + (animation.to.y - animation.from.y) * e + lift,
      },
    };
  }

  /**
   * Takes a corner in hand: a peek in the same direction and corner is taken over where it
   * stands; otherwise a turn begins at the start corner. False while a turn runs.
   */
  grab(direction: Direction, corner: Corner, now: number): Point | null {
    if (this.held?.kind === "drag" || this.queue.length > 0) return null;
    if (this.animation && this.animation.ends !== "peek") return null;
    if (!this.canTurn(direction)) return null;
    const current = this.frame(now);
    const point =
      current && current.direction === direction && current.corner === corner
        ? current.point
        : startCorner(direction, corner, this.options.width, this.options.height);
    this.animation = null;
    this.held = { direction, corner, point, kind: "drag" };
    this.turnsStarted += 1;
    this.setBusy(true);
    return point;
  }

  /** Moves the corner in hand (already limited by the caller). */
  drag(point: Point): void {
    if (this.held?.kind === "drag") this.held = { ...this.held, point };
  }

  /** Lets go of the corner: the turn completes or the page falls back. */
  release(completes: boolean, now: number): void {
    const held = this.held;
    if (held?.kind !== "drag") return;
    this.held = null;
    const { width: w, height: h } = this.options;
    const to = completes
      ? targetCorner(held.direction, held.corner, w, h)
      : startCorner(held.direction, held.corner, w, h);
    this.animate(held.direction, held.corner, held.point, to, now, completes ? "turn" : "back");
  }

  /** Lifts a corner towards `to` (240 ms) and holds it there, when nothing else moves. */
  peek(direction: Direction, corner: Corner, to: Point, now: number): void {
    if (this.busy || !this.canTurn(direction)) return;
    const current = this.frame(now);
    const same = current && current.direction === direction && current.corner === corner;
    if (same && this.held?.kind === "peek") return;
    const { width: w, height: h } = this.options;
    const from = same ? current.point : startCorner(direction, corner, w, h);
    this.held = null;
    this.animation = {
      direction,
      corner,
      from,
      to,
      start: now,
      duration: PEEK_MS,
      eased: easeOutCubic,
      lift: 0,
      ends: "peek",
    };
  }

  /** Lets a peeked corner fall back (480 ms). */
  unpeek(now: number): void {
    if (!this.peeking) return;
    const current = this.frame(now);
    if (!current) return;
    const { width: w, height: h } = this.options;
    this.held = null;
    this.animation = {
      direction: current.direction,
      corner: current.corner,
      from: current.point,
      to: startCorner(current.direction, current.corner, w, h),
      start: now,
      duration: 2 * PEEK_MS,
      eased: easeOutCubic,
      lift: 0,
      ends: "back",
    };
  }

  private dropPeek(): void {
    if (!this.peeking) return;
    this.held = null;
    this.animation = null;
  }

  private animate(
    direction: Direction,
    corner: Corner,
    from: Point,
    to: Point,
    now: number,
    ends: "turn" | "back",
  ): void {
    const { width: w, height: h } = this.options;
    const travel = Math.abs(to.x - from.x) / (2 * w);
    this.animation = {
      direction,
      corner,
      from,
      to,
      start: now,
      duration: animationMs(travel, this.queue.length > 0, Boolean(this.options.reducedMotion)),
      eased: travel > 0.6 ? easeInOutCubic : easeOutCubic,
      // A bottom corner lifts upwards as it travels, a top one downwards.
      lift: (corner === "bottom" ? -1 : 1) * 0.16 * h * travel,
      ends,
    };
    this.setBusy(true);
  }

  private enqueue(turns: Direction[], now: number): void {
    // A corner in hand is the user's turn; the keys wait for it.
    if (this.held?.kind === "drag") return;
    this.dropPeek();
    this.queue.push(...turns);
    if (!this.animation) this.startNext(now);
  }

  private startNext(now: number): void {
    const direction = this.queue.shift();
    if (direction === undefined) {
      this.setBusy(false);
      return;
    }
    if (!this.canTurn(direction)) {
      this.queue.length = 0;
      this.setBusy(false);
      return;
    }
    const { width: w, height: h } = this.options;
    const corner: Corner = "bottom";
    this.animate(
      direction,
      corner,
      startCorner(direction, corner, w, h),
      targetCorner(direction, corner, w, h),
      now,
      "turn",
    );
    this.turnsStarted += 1;
  }

  private finish(animation: TurnAnimation, at: number): void {
    this.animation = null;
    if (animation.ends === "peek") {
      this.held = {
        direction: animation.direction,
        corner: animation.corner,
        point: animation.to,
        kind: "peek",
      };
      return;
    }
    if (animation.ends === "turn") this.setView(this.view + animation.direction);
    this.startNext(at);
  }

  private setView(view: number): void {
    if (view === this.view) return;
    this.view = view;
    this.options.onViewChange?.(view);
  }

  private setBusy(busy: boolean): void {
    if (busy === this.busy) return;
    this.busy = busy;
    this.options.onBusyChange?.(busy);
  }

  /** Drops every pending turn and the running one where it stands. */
  stop(): void {
    this.queue.length = 0;
    this.animation = null;
    this.held = null;
    this.setBusy(false);
  }
}
