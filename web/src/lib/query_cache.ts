// A small in-memory cache of service answers: shown at once on the next visit, refreshed in
// the background. Nothing expires by time; entries go when replaced, invalidated or cleared.

export class QueryCache {
  private readonly entries = new Map<string, unknown>();
  private readonly loads = new Map<string, Promise<unknown>>();
  // Bumped by clear(): a load begun for the previous account or studio must not land after it.
  private epoch = 0;

  peek<T>(key: string): T | undefined {
    return this.entries.get(key) as T | undefined;
  }

  set<T>(key: string, data: T): void {
    this.entries.set(key, data);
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
    this.epoch += 1;
  }

  /** Loads the key, sharing one load among concurrent callers; never answers from the entry. */
  fetch<T>(key: string, loader: () => Promise<T>): Promise<T> {
    const pending = this.loads.get(key);
    if (pending) return pending as Promise<T>;
    const epoch = this.epoch;
    let started: Promise<T>;
    try {
      started = loader();
    } catch (error) {
      started = Promise.reject(error);
    }
    const load: Promise<T> = started
      .then((data) => {
        if (this.epoch === epoch) this.entries.set(key, data);
        return data;
      })
      .finally(() => {
        if (this.loads.get(key) === load) this.loads.delete(key);
      });
    this.loads.set(key, load);
    return load;
  }
}
