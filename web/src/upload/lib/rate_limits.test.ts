import { vi } from "vitest";
import { SerialWriter, Throttle } from "./rate_limits";

describe("rate limits", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it("throttle runs at once, then at most once per interval with the last request", () => {
    const fn = vi.fn();
    const throttle = new Throttle(fn, 100);
    throttle.request();
    expect(fn).toHaveBeenCalledTimes(1);
    for (let i = 0; i < 1000; i++) throttle.request();
    expect(fn).toHaveBeenCalledTimes(1);
    vi.advanceTimersByTime(100);
    expect(fn).toHaveBeenCalledTimes(2);
    vi.advanceTimersByTime(1000);
    expect(fn).toHaveBeenCalledTimes(2);
  });

  it("writer debounces, never overlaps, and writes what changed during a write", async () => {
    let inFlight = 0;
    let most = 0;
    const writes: number[] = [];
    let value = 0;
    const writer = new SerialWriter(async () => {
      inFlight += 1;
      most = Math.max(most, inFlight);
      const seen = value;
      await new Promise((r) => setTimeout(r, 1500));
      writes.push(seen);
      inFlight -= 1;
    }, 1000);
    for (value = 1; value <= 50; value++) writer.schedule();
    await vi.advanceTimersByTimeAsync(1000);
    value = 99;
    writer.schedule();
    await vi.advanceTimersByTimeAsync(5000);
    expect(writes).toEqual([51, 99]);
    expect(most).toBe(1);
  });

  it("flush waits out the interval since the last write, and a failed write is dropped", async () => {
    const write = vi
      .fn()
      .mockRejectedValueOnce(new Error("disk full"))
      .mockResolvedValue(undefined);
    const writer = new SerialWriter(write, 1000);
    writer.schedule();
    await writer.flush();
    expect(write).toHaveBeenCalledTimes(1);
    writer.schedule();
    const flushed = writer.flush();
    await vi.advanceTimersByTimeAsync(999);
    expect(write).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(1);
    await flushed;
    expect(write).toHaveBeenCalledTimes(2);
    await vi.advanceTimersByTimeAsync(5000);
    expect(write).toHaveBeenCalledTimes(2);
  });
});
