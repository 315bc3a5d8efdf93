// The compressed bytes of the photos an export draws, held only while a side still needs them:
// each photo's uses are counted before rendering, and its bytes dropped after the last one.
export type ReadPhotoBytes = (photoId: string) => Promise<Uint8Array | null>;

export class PhotoBytesPool {
  private readonly uses = new Map<string, number>();
  private readonly bytes = new Map<string, Promise<Uint8Array | null>>();

  constructor(
    private readonly read: ReadPhotoBytes,
    allUses: readonly string[],
  ) {
    for (const id of allUses) this.uses.set(id, (this.uses.get(id) ?? 0) + 1);
  }

  /** The bytes, read once and shared by every use until the last is done. */
  get(photoId: string): Promise<Uint8Array | null> {
    let pending = this.bytes.get(photoId);
    if (!pending) {
      pending = this.read(photoId);
      this.bytes.set(photoId, pending);
    }
    return pending;
  }

  /** Marks these uses as drawn; a photo with none left lets its bytes go. */
  done(photoIds: readonly string[]): void {
    for (const id of photoIds) {
      const left = (this.uses.get(id) ?? 1) - 1;
      if (left > 0) {
        this.uses.set(id, left);
      } else {
        this.uses.delete(id);
        this.bytes.delete(id);
      }
    }
  }

  /** Photos whose bytes are held now. */
  get held(): number {
    return this.bytes.size;
  }

  clear(): void {
    this.bytes.clear();
    this.uses.clear();
  }
}

/**
 * Runs `work` for each item in order with at most `capacity` units of weight at once; an item
 * heavier than the capacity runs alone. The first failure stops new items and is thrown once
 * the running ones have ended.
 */
export async function runWeighted<T>(
  items: readonly T[],
  capacity: number,
  weightOf: (item: T) => number,
  work: (item: T, index: number) => Promise<void>,
): Promise<void> {
  let load = 0;
  let failure: { error: unknown } | null = null;
  const running = new Set<Promise<void>>();
  for (let index = 0; index < items.length && !failure; index++) {
    const weight = Math.min(capacity, Math.max(1, weightOf(items[index])));
    while (load + weight > capacity && running.size > 0) await Promise.race(running);
    if (failure) break;
    load += weight;
    const task: Promise<void> = work(items[index], index)
      .catch((error: unknown) => {
        failure ??= { error };
      })
      .finally(() => {
        load -= weight;
        running.delete(task);
      });
    running.add(task);
  }
  await Promise.all(running);
  if (failure) throw (failure as { error: unknown }).error;
}
