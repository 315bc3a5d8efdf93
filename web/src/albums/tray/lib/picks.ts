// Picking photos in the tray: a modifier click toggles one, Shift adds a range from the anchor,
// a plain click starts over with that photo.

export interface TrayPicks {
  ids: readonly string[];
  anchor: string | null;
}

export interface PickClick {
  /** Command on Apple systems, Control elsewhere. */
  toggle: boolean;
  range: boolean;
}

export const NO_PICKS: TrayPicks = { ids: [], anchor: null };

export interface PickResult {
  picks: TrayPicks;
  /** A plain click: the photo goes to the assignment target, if there is one. */
  place: boolean;
}

/** What a click on `photoId` does to the picks, `shown` being the tray's list in order. */
export function clickPick(
  picks: TrayPicks,
  photoId: string,
  click: PickClick,
  shown: readonly string[],
): PickResult {
  const anchorAt = picks.anchor === null ? -1 : shown.indexOf(picks.anchor);
  if (click.range && anchorAt >= 0) {
    const at = shown.indexOf(photoId);
    if (at < 0) return { picks, place: false };
    const [from, to] = anchorAt <= at ? [anchorAt, at] : [at, anchorAt];
    const ids = [...picks.ids];
    for (const id of shown.slice(from, to + 1)) if (!ids.includes(id)) ids.push(id);
    return { picks: { ids, anchor: picks.anchor }, place: false };
  }
  if (click.toggle || click.range) {
    const ids = picks.ids.includes(photoId)
      ? picks.ids.filter((id) => id !== photoId)
      : [...picks.ids, photoId];
    return { picks: { ids, anchor: photoId }, place: false };
  }
  return { picks: { ids: [], anchor: photoId }, place: true };
}

/** Picks that left the list are dropped; the same object when nothing changed. */
export function keepListedPicks(picks: TrayPicks, shown: readonly string[]): TrayPicks {
  const listed = new Set(shown);
  const ids = picks.ids.filter((id) => listed.has(id));
  return ids.length === picks.ids.length ? picks : { ...picks, ids };
}

/** The picks in the tray's order, as spreads are built from them. */
export const picksInShownOrder = (picks: TrayPicks, shown: readonly string[]) =>
  shown.filter((id) => picks.ids.includes(id));

/** A press prepares a drag of every pick when this photo is one of at least two, else of it alone. */
export function dragPhotoIdsFor(
  picks: TrayPicks,
  photoId: string,
  shown: readonly string[],
): string[] {
  return picks.ids.includes(photoId) && picks.ids.length >= 2
    ? picksInShownOrder(picks, shown)
    : [photoId];
}
