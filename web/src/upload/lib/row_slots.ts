// Keys for the rows of a windowed list that let a row leaving the window be reused by one coming
// in: a file that stays keeps its key, a new one takes a key given up by a file that left.
// Changing a row's texts costs far less than building a row and dropping another.

export type RowSlots = ReadonlyMap<string, number>;

/** The key of each of `ids`, given the keys the rows had in the last drawing. */
export function assignRowSlots(previous: RowSlots, ids: readonly string[]): Map<string, number> {
  const next = new Map<string, number>();
  const used = new Set<number>();
  for (const id of ids) {
    const slot = previous.get(id);
    if (slot === undefined) continue;
    next.set(id, slot);
    used.add(slot);
  }
  // Given up in the order the rows were: the first new row takes the first key let go.
  const free = [...previous.values()].filter((slot) => !used.has(slot)).reverse();
  let fresh = 0;
  for (const id of ids) {
    if (next.has(id)) continue;
    let slot = free.pop();
    if (slot === undefined) {
      while (used.has(fresh)) fresh += 1;
      slot = fresh;
    }
    next.set(id, slot);
    used.add(slot);
  }
  return next;
}
