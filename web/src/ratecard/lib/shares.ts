// What the share list shows of a rate-card link, and which links may leave the page.
import type { RateCardShare } from "../../lib";

const shareDateFormat = new Intl.DateTimeFormat(undefined, {
  month: "short",
  day: "numeric",
  year: "numeric",
});

export function formatShareDate(publishedAt: string | null | undefined): string {
  const date = new Date(publishedAt ?? "");
  return Number.isNaN(date.getTime()) ? "" : shareDateFormat.format(date);
}

const named = (list: unknown[] | undefined) =>
  (list ?? []).map((item) =>
    typeof item === "object" && item !== null && "name" in item ? String(item.name) : "",
  );

export function shareContentSummary(share: RateCardShare): string {
  const lines = share.services?.length ?? 0;
  const extras = share.add_ons?.length ?? 0;
  const parts = [
    lines > 0 ? `${lines} ${lines === 1 ? "line" : "lines"}` : null,
    extras > 0 ? `${extras} ${extras === 1 ? "extra" : "extras"}` : null,
  ].filter((part): part is string => part !== null);
  return parts.length > 0 ? parts.join(" · ") : "Empty";
}

export function shareTitle(share: RateCardShare): string {
  return share.title?.trim() || `Rate card · ${formatShareDate(share.published_at)}`;
}

export function filterShares(shares: RateCardShare[], rawQuery: string): RateCardShare[] {
  const query = rawQuery.trim().toLowerCase();
  if (!query) return shares;
  return shares.filter((share) =>
    [share.title ?? "", ...named(share.services), ...named(share.add_ons)]
      .join(" ")
      .toLowerCase()
      .includes(query),
  );
}

/** Only web links are opened or copied; anything else the service answers is refused. */
export function isWebLink(url: string): boolean {
  try {
    const parsed = new URL(url);
    return parsed.protocol === "https:" || parsed.protocol === "http:";
  } catch {
    return false;
  }
}
