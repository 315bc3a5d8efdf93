// After a fresh layout: how the album's pages compare with the pages asked for, which pages came
// out empty, and whether that report was already shown for the same numbers.
import { emptyPageSides } from "../../layout";
import { isCoverSpread, type AlbumDocument } from "../../model";

export type EmptyPageSide = "both" | "left" | "right";

export interface EmptyPage {
  spreadId: string;
  /** Counted from 1 among the page spreads. */
  spreadNumber: number;
  side: EmptyPageSide;
}

export interface PageBudgetReport {
  requestedPages: number;
  pages: number;
  placedCount: number;
  unplacedCount: number;
  emptyPages: EmptyPage[];
}

/** Fewer pages than this under the budget is not worth a word. */
const SHORTFALL_WORTH_TELLING = 4;

const shortfall = (report: PageBudgetReport) =>
  report.requestedPages > 0 && report.requestedPages - report.pages >= SHORTFALL_WORTH_TELLING;

/** The report, or null when the album has no empty page and came out close to its budget. */
export function pageBudgetReport(doc: AlbumDocument): PageBudgetReport | null {
  const pageSpreads = doc.spreads.filter((spread) => !isCoverSpread(spread));
  const emptyPages = pageSpreads.flatMap((spread, index): EmptyPage[] => {
    const sides = emptyPageSides(doc, spread);
    if (!sides.length) return [];
    const side: EmptyPageSide = sides.length === 2 ? "both" : sides[0];
    return [{ spreadId: spread.id, spreadNumber: index + 1, side }];
  });
  const maxPages = Number(doc.pageBudget?.max_pages);
  const placed = new Set(doc.spreads.flatMap((spread) => spread.frames.map((f) => f.photoId)));
  const hidden = new Set(
    doc.photos.filter((photo) => photo.hidden === true).map((p) => p.photo_id),
  );
  const counted = [...new Set(doc.selectedPhotoIds)].filter((id) => !hidden.has(id));
  const placedCount = counted.filter((id) => placed.has(id)).length;
  const report: PageBudgetReport = {
    requestedPages: Number.isFinite(maxPages) && maxPages > 0 ? maxPages : 0,
    pages: 2 * pageSpreads.length,
    placedCount,
    unplacedCount: counted.length - placedCount,
    emptyPages,
  };
  return emptyPages.length || shortfall(report) ? report : null;
}

/** The same album with the same numbers is reported once. */
export function pageBudgetReportIdentity(albumId: string, report: PageBudgetReport): string {
  const empty = report.emptyPages.map((page) => `${page.spreadNumber}${page.side[0]}`).join(".");
  return `${albumId}|${report.pages}|${report.requestedPages}|${empty}`;
}

export const REPORTS_SEEN_KEY = "nobra.albumGenerationReportsSeen";
const REPORTS_KEPT = 50;

type KeyValueStore = Pick<Storage, "getItem" | "setItem">;

function readSeen(storage: KeyValueStore): string[] {
  try {
    const list: unknown = JSON.parse(storage.getItem(REPORTS_SEEN_KEY) ?? "[]");
    return Array.isArray(list) ? list.filter((entry) => typeof entry === "string") : [];
  } catch {
    return [];
  }
}

/**
 * True the first time an identity is offered, which then joins the list kept across windows and
 * restarts; false when it was reported before.
 */
export function claimReport(storage: KeyValueStore, identity: string): boolean {
  const seen = readSeen(storage);
  if (seen.includes(identity)) return false;
  try {
    storage.setItem(REPORTS_SEEN_KEY, JSON.stringify([...seen.slice(-REPORTS_KEPT), identity]));
  } catch {
    // A full or locked store shows the report again next time; nothing is lost.
  }
  return true;
}

const count = (n: number, one: string, many = `${one}s`) => `${n} ${n === 1 ? one : many}`;

function pageName(page: EmptyPage): string {
  return page.side === "both"
    ? `spread ${page.spreadNumber}`
    : `spread ${page.spreadNumber} (${page.side} page)`;
}

function listed(names: string[]): string {
  if (names.length <= 1) return names.join("");
  return `${names.slice(0, -1).join(", ")} and ${names[names.length - 1]}`;
}

/** A sentence's pieces; the strong ones are shown in bold. */
export type ReportText = (string | { strong: string })[];

export type ReportConfirm =
  | { kind: "spread"; label: string; spreadId: string }
  | { kind: "unused"; label: "Show unused photos" }
  | { kind: "ok"; label: "OK" };

export interface PageBudgetDialogText {
  title: string;
  points: ReportText[];
  confirm: ReportConfirm;
  /** "Close" beside the confirm, unless the confirm is a plain OK. */
  cancel: string | null;
}

export function pageBudgetDialogText(report: PageBudgetReport): PageBudgetDialogText {
  const short = shortfall(report);
  const empty = report.emptyPages;
  const emptyCount = empty.reduce((sum, page) => sum + (page.side === "both" ? 2 : 1), 0);
  const title =
    short && emptyCount > 0
      ? `${count(report.pages, "page")}, ${emptyCount} of them empty`
      : short
        ? `Your album came out at ${count(report.pages, "page")}, not ${report.requestedPages}`
        : emptyCount === 1
          ? "1 page has no photos"
          : `${emptyCount} pages have no photos`;

  const points: ReportText[] = [];
  if (short) {
    points.push([
      `You allowed up to ${count(report.requestedPages, "page")}. The ${count(report.placedCount, "photo")} in the album fill ${report.pages}.`,
    ]);
    const unplaced = report.unplacedCount;
    points.push(
      unplaced === 0
        ? ["For more pages, add photos to the selection and regenerate."]
        : unplaced === 1
          ? [
              "1 selected photo isn't in the album. You'll find it under ",
              { strong: "Unused" },
              " in the tray.",
            ]
          : [
              `${unplaced} selected photos aren't in the album. You'll find them under `,
              { strong: "Unused" },
              " in the tray.",
            ],
    );
  }
  if (empty.length > 0) {
    const names = empty.slice(0, 4).map(pageName);
    if (empty.length > 4) names.push(`${empty.length - 4} more`);
    const lead = empty.length === 1 ? "There's nothing on " : "Nothing is on ";
    const open = empty.length === 1 ? "Open it" : "Open each one";
    points.push([`${lead}${listed(names)}. ${open} to see the photo that fits best.`]);
  }

  const confirm: ReportConfirm = empty.length
    ? {
        kind: "spread",
        label: `Go to spread ${empty[0].spreadNumber}`,
        spreadId: empty[0].spreadId,
      }
    : report.unplacedCount > 0
      ? { kind: "unused", label: "Show unused photos" }
      : { kind: "ok", label: "OK" };
  return { title, points, confirm, cancel: confirm.kind === "ok" ? null : "Close" };
}
