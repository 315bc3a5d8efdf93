// A small in-memory cache of service answers: shown at once on the next visit, refreshed in
// the background. Nothing expires by time; entries go when replaced, invalidated or cleared.

export class QueryCache {
  private readonly entries = new Map<string, unknown>();
  private readonly loads = new Map<string, Promise<unknown>>();
  // Bumped by clear(): a load begun for the previous account or studio must not land after it.
  private epoch = 0;
  // Counts the set() calls per key, so a load can tell that a newer answer was stored meanwhile.
  private readonly sets = new Map<string, number>();

  peek<T>(key: string): T | undefined {
    return this.entries.get(key) as T | undefined;
  }

  set<T>(key: string, data: T): void {
    this.entries.set(key, data);
    this.sets.set(key, (this.sets.get(key) ?? 0) + 1);
  }

  invalidate(key: string): void {
    this.entries.delete(key);
    this.loads.delete(key);
  }

  invalidatePrefix(prefix: string): void {
    for (const key of [...this.entries.keys()])
      if (key.startsWith(prefix)) this.entries.delete(key);
    for (const key of [...this.loads.keys()]) if (key.startsWith(prefix)) this.loads.delete(key);
  }

  clear(): void {
    this.entries.clear();
    this.loads.clear();
    this.sets.clear();
    this.epoch += 1;
  }

  /** Loads the key, sharing one load among concurrent callers; never answers from the entry. */
  fetch<T>(key: string, loader: () => Promise<T>): Promise<T> {
    const pending = this.loads.get(key);
    if (pending) return pending as Promise<T>;
    const epoch = this.epoch;
    const setsBefore = this.sets.get(key);
    let started: Promise<T>;
    try {
      started = loader();
    } catch (error) {
      started = Promise.reject(error);
    }
    const load: Promise<T> = started
      .then((data) => {
        if (this.epoch !== epoch) return data;
        // A value stored while this load was under way (a save's answer) is the newer one: it
        // stays, and the load's callers get it instead of the older answer.
        if (this.sets.get(key) !== setsBefore && this.entries.has(key)) {
          return this.entries.get(key) as T;
        }
        this.entries.set(key, data);
        return data;
      })
      .finally(() => {
        if (this.loads.get(key) === load) this.loads.delete(key);
      });
    this.loads.set(key, load);
    return load;
  }
}
