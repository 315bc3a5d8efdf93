// The book the page-turn viewer shows: its sides in order, the views (two facing sides each)
// and which sides are stiff boards.
import { coverRole, findFrontCover, spreadPageLabels, type AlbumSpread } from "../../model";

export type BookSideKind = "cover" | "endpaper" | "page" | "back-cover";

export interface BookSide {
  key: string;
  kind: BookSideKind;
  label: string;
  /** For inner pages: the spread's position in the spread list and the page's half. */
  spreadIndex?: number;
  half?: "left" | "right";
}

/** Cover, inside cover, flyleaf, the inner pages, flyleaf, inside back cover, back cover. */
export function bookSides(spreads: readonly AlbumSpread[]): BookSide[] {
  if (spreads.length === 0) return [];
  const front = findFrontCover(spreads) ?? spreads[0];
  const inner: BookSide[] = [];
  spreads.forEach((spread, spreadIndex) => {
    if (coverRole(spread) || spread === front) return;
    const labels = spreadPageLabels(spread, spreadIndex);
    inner.push(
      {
        key: `${spread.id}-left`,
        kind: "page",
        label: labels.leftLabel,
        spreadIndex,
        half: "left",
      },
      {
        key: `${spread.id}-right`,
        kind: "page",
        label: labels.rightLabel,
        spreadIndex,
        half: "right",
      },
    );
  });
  return [
    { key: `${front.id}-cover`, kind: "cover", label: "Cover" },
    { key: "endpaper-front", kind: "endpaper", label: "Inside cover" },
    { key: "flyleaf-front", kind: "endpaper", label: "Flyleaf" },
    ...inner,
    { key: "flyleaf-back", kind: "endpaper", label: "Flyleaf" },
    { key: "endpaper-back", kind: "endpaper", label: "Inside back cover" },
    { key: "back-cover", kind: "back-cover", label: "Back cover" },
  ];
}

export const viewCount = (sides: number) => Math.floor(sides / 2) + 1;

/** The sides view v shows: 2v − 1 on the left and 2v on the right, each only when it exists. */
export function viewSides(
  view: number,
  sides: number,
): { left: number | null; right: number | null } {
  const left = 2 * view - 1;
  const right = 2 * view;
  return {
    left: left >= 0 && left < sides ? left : null,
    right: right >= 0 && right < sides ? right : null,
  };
}

/** Boards are the first two and last two sides of a book of at least four. */
export const isBoardSide = (index: number, sides: number) =>
  sides >= 4 && (index < 2 || index >= sides - 2);

/** The sheet turned from view v forward is v; the first and last sheets are boards. */
export const isHardSheet = (sheet: number, sides: number) =>
  sheet === 0 || sheet === viewCount(sides) - 2;

/** The view that shows a spread's first side. */
export function viewOfSpread(sides: readonly BookSide[], spreadIndex: number): number {
  const index = sides.findIndex((side) => side.spreadIndex === spreadIndex);
  return index < 0 ? 0 : Math.ceil(index / 2);
}

/** The views whose sides are kept decoded around the current one. */
export function keptSides(view: number, sides: number, reach = 2): Set<number> {
  const kept = new Set<number>();
  for (let v = view - reach; v <= view + reach; v++) {
    const { left, right } = viewSides(v, sides);
    if (left !== null) kept.add(left);
    if (right !== null) kept.add(right);
  }
  return kept;
}

/** The header's label of a view. */
export function viewLabel(sides: readonly BookSide[], view: number): string {
  const { left, right } = viewSides(view, sides.length);
  const l = left !== null ? sides[left] : undefined;
  const r = right !== null ? sides[right] : undefined;
  if (l?.kind === "page" && r?.kind === "page" && l.spreadIndex === r.spreadIndex) {
    return `${l.label} · ${r.label}`;
  }
  if (r?.kind === "page") return r.label;
  if (l?.kind === "page") return l.label;
  return "Cover";
}
