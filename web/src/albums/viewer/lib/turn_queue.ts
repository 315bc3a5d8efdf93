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
  completes: boolean;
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
      this.view + (this.animation?.completes ? this.animation.direction : 0),
    );
    const turns = clamped - pending;
    if (turns === 0) return;
    const direction: Direction = turns > 0 ? 1 : -1;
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
    if (!animation) return null;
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

  private enqueue(turns: Direction[], now: number): void {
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
    const from = startCorner(direction, corner, w, h);
    const to = targetCorner(direction, corner, w, h);
    const travel = Math.abs(to.x - from.x) / (2 * w);
    this.animation = {
      direction,
      corner,
      from,
      to,
      start: now,
      duration: animationMs(travel, this.queue.length > 0, Boolean(this.options.reducedMotion)),
      eased: travel > 0.6 ? easeInOutCubic : easeOutCubic,
      // A bottom corner lifts upwards as it travels.
      lift: -0.16 * h * travel,
      completes: true,
    };
    this.turnsStarted += 1;
    this.setBusy(true);
  }

  private finish(animation: TurnAnimation, at: number): void {
    this.animation = null;
    if (animation.completes) this.setView(this.view + animation.direction);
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
    this.setBusy(false);
  }
}
