import { describe, expect, it } from "vitest";
import { PhotoBytesPool, runWeighted } from "./photo_bytes";

describe("the photo bytes of an export", () => {
  it("keeps a photo's bytes until its last use, then lets them go", async () => {
    const reads: string[] = [];
    const pool = new PhotoBytesPool(
      async (id) => {
        reads.push(id);
        return new Uint8Array([1]);
      },
      ["a", "b", "a"],
    );
    await pool.get("a");
    await pool.get("b");
    pool.done(["a", "b"]);
    expect(pool.held).toBe(1);
    await pool.get("a");
    pool.done(["a"]);
    expect(pool.held).toBe(0);
    expect(reads).toEqual(["a", "b"]);
  });
});

describe("running weighted work", () => {
  const tick = () => new Promise((resolve) => setTimeout(resolve, 1));

  it.each([
    ["light items two at a time", [1, 1, 1, 1, 1], [2, 2, 2, 2, 1]],
    ["a heavy item alone", [1, 2, 1, 1], [1, 1, 2, 1]],
    ["an item heavier than the capacity alone too", [1, 5, 1], [1, 1, 1]],
  ])("%s", async (_, weights, runningAtStart) => {
    let running = 0;
    const seen: number[] = [];
    await runWeighted(
      weights,
      2,
      (weight) => weight,
      async () => {
        running += 1;
        seen.push(running);
        await tick();
        running -= 1;
      },
    );
    expect(seen.length).toBe(weights.length);
    expect(Math.max(...seen)).toBe(Math.max(...runningAtStart));
    if (weights.includes(2)) expect(seen[weights.indexOf(2)]).toBe(1);
  });

  it("starts nothing after a failure and throws it once the running work has ended", async () => {
    const started: number[] = [];
    let ended = 0;
    const outcome = runWeighted(
      [0, 1, 2, 3],
      2,
      () => 1,
      async (item) => {
        started.push(item);
        await tick();
        ended += 1;
        if (item === 0) throw new Error("no disk");
      },
    );
    await expect(outcome).rejects.toThrow("no disk");
    expect(started).toEqual([0, 1]);
    expect(ended).toBe(2);
  });
});
