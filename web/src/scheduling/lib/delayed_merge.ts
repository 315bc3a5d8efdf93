// Changes made in quick succession go out together once typing pauses. What is still waiting
// can be sent at once (when the screen closes) or dropped.
export class DelayedMerge<T extends object> {
  private pending: Partial<T> | null = null;
  private timer: ReturnType<typeof setTimeout> | null = null;

  constructor(
    private readonly delayMs: number,
    private readonly send: (changes: Partial<T>) => void,
  ) {}

  add(change: Partial<T>): void {
    this.pending = { ...this.pending, ...change };
    if (this.timer !== null) clearTimeout(this.timer);
    this.timer = setTimeout(() => this.flush(), this.delayMs);
  }

  flush(): void {
    const pending = this.pending;
    this.cancel();
    if (pending) this.send(pending);
  }

  cancel(): void {
    if (this.timer !== null) clearTimeout(this.timer);
    this.timer = null;
    this.pending = null;
  }
}
