// Saves of the studio page go out one at a time, and none before this visit's reload has
// answered: the page is saved whole, so a save made from a stale copy would overwrite newer
// data, and two saves in flight could be answered out of order.
export interface SaveOutcome<T> {
  value: T;
  /** False when another save was queued after this one: its answer is the one to follow. */
  isNewest: boolean;
}

export class SerialSaves {
  private tail: Promise<unknown>;
  private queued = 0;

  constructor(gate: Promise<unknown>) {
    this.tail = gate.catch(() => undefined);
  }

  /** Sends after every earlier save has answered; `send` reads the values it sends then. */
  enqueue<T>(send: () => Promise<T>): Promise<SaveOutcome<T>> {
    const ticket = ++this.queued;
    const run = this.tail.then(send).then((value) => ({ value, isNewest: ticket === this.queued }));
    this.tail = run.catch(() => undefined);
    return run;
  }
}
