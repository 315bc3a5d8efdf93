import { QueryCache } from "./query_cache";

function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

describe("QueryCache", () => {
  it("shares one load among concurrent callers and stores its result", async () => {
    const cache = new QueryCache();
    const load = deferred<string>();
    const loader = vi.fn(() => load.promise);
    const first = cache.fetch("k", loader);
    const second = cache.fetch("k", loader);
    load.resolve("data");
    expect(await Promise.all([first, second])).toEqual(["data", "data"]);
    expect(loader).toHaveBeenCalledTimes(1);
    expect(cache.peek("k")).toBe("data");
  });

  it("always loads, even when an entry is stored", async () => {
    const cache = new QueryCache();
    cache.set("k", "old");
    expect(await cache.fetch("k", async () => "new")).toBe("new");
  });

  it("passes a failure to every waiting caller and keeps the previous entry", async () => {
    const cache = new QueryCache();
    cache.set("k", "previous");
    const load = deferred<string>();
    const waits = [cache.fetch("k", () => load.promise), cache.fetch("k", () => load.promise)];
    load.reject(new Error("down"));
    for (const wait of waits) await expect(wait).rejects.toThrow("down");
    expect(cache.peek("k")).toBe("previous");
    // The failed load is forgotten: the next fetch asks again.
    expect(await cache.fetch("k", async () => "again")).toBe("again");
  });

  it("treats a loader that throws at once like a failed load", async () => {
    const cache = new QueryCache();
    await expect(
      cache.fetch("k", () => {
        throw new Error("sync");
      }),
    ).rejects.toThrow("sync");
    expect(await cache.fetch("k", async () => 1)).toBe(1);
  });

  it("stores a load that was in flight across invalidate, and starts a new one after it", async () => {
    const cache = new QueryCache();
    const old = deferred<string>();
    const first = cache.fetch("k", () => old.promise);
    cache.invalidate("k");
    const second = cache.fetch("k", async () => "fresh");
    expect(second).not.toBe(first);
    await second;
    old.resolve("late");
    await first;
    expect(cache.peek("k")).toBe("late");
  });

  it("keeps a value set while a load was in flight and answers the load's callers with it", async () => {
    const cache = new QueryCache();
    cache.set("k", "before");
    const old = deferred<string>();
    const first = cache.fetch("k", () => old.promise);
    const joined = cache.fetch("k", () => old.promise);
    cache.set("k", "saved");
    old.resolve("older answer");
    expect(await Promise.all([first, joined])).toEqual(["saved", "saved"]);
    expect(cache.peek("k")).toBe("saved");
    // A load started after the set stores its answer as before.
    expect(await cache.fetch("k", async () => "fresh")).toBe("fresh");
    expect(cache.peek("k")).toBe("fresh");
  });

  it("does not store a load that was in flight across clear (sign-out, studio switch)", async () => {
    const cache = new QueryCache();
    const old = deferred<string>();
    const first = cache.fetch("k", () => old.promise);
    cache.clear();
    old.resolve("previous account");
    expect(await first).toBe("previous account");
    expect(cache.peek("k")).toBeUndefined();
    // Loads started after the clear are stored again.
    await cache.fetch("k", async () => "new account");
    expect(cache.peek("k")).toBe("new account");
  });

  it("drops entries and loads by prefix", async () => {
    const cache = new QueryCache();
    cache.set("clients:list", 1);
    cache.set("clients:list:500:", 2);
    cache.set("clients:detail:c1", 3);
    const load = deferred<number>();
    const loader = vi.fn(() => load.promise);
    void cache.fetch("clients:list:10:0", loader);
    cache.invalidatePrefix("clients:list");
    expect(cache.peek("clients:list")).toBeUndefined();
    expect(cache.peek("clients:list:500:")).toBeUndefined();
    expect(cache.peek("clients:detail:c1")).toBe(3);
    void cache.fetch("clients:list:10:0", loader);
    expect(loader).toHaveBeenCalledTimes(2);
    load.resolve(0);
  });
});
