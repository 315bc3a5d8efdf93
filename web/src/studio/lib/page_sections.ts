// The studio page's sections: their names, descriptions, default order and reordering.
export type PortfolioSectionKey = "hero" | "about" | "work" | "rateCard" | "inquiry";

export interface PageSection {
  key: PortfolioSectionKey;
  visible: boolean;
}

export const STUDIO_PAGE_SECTIONS: Record<PortfolioSectionKey, string> = {
  hero: "Hero",
  about: "About Us",
  work: "Selected Work",
  rateCard: "Rate Cards",
  inquiry: "Inquiry & Booking",
};

export const STUDIO_PAGE_SECTION_DESCRIPTIONS: Record<PortfolioSectionKey, string> = {
  hero: "Studio identity, tagline, and your hero photo",
  about: 'Your bio, shown as "About Us"',
  work: "A grid of your portfolio photos",
  rateCard: "Packages and add-ons from your rate card",
  inquiry: "The Get in Touch / Book now call to action",
};

export const DEFAULT_PAGE_SECTIONS: readonly PageSection[] = (
  ["hero", "about", "work", "rateCard", "inquiry"] as const
).map((key) => ({ key, visible: true }));

export function pageSectionsOf(stored: readonly { key: string; visible: boolean }[] | undefined) {
  const known = (stored ?? []).filter((s): s is PageSection => s.key in STUDIO_PAGE_SECTIONS);
  return known.length > 0
    ? known.map((s) => ({ ...s }))
    : DEFAULT_PAGE_SECTIONS.map((s) => ({ ...s }));
}

/** The section dropped on another takes that one's place. */
export function moveSection(
  sections: readonly PageSection[],
  from: PortfolioSectionKey,
  to: PortfolioSectionKey,
) {
  const fromIndex = sections.findIndex((s) => s.key === from);
  const toIndex = sections.findIndex((s) => s.key === to);
  if (fromIndex < 0 || toIndex < 0 || fromIndex === toIndex) return [...sections];
  const next = [...sections];
  const [moved] = next.splice(fromIndex, 1);
  next.splice(toIndex, 0, moved);
  return next;
}

export const isSectionVisible = (sections: readonly PageSection[], key: PortfolioSectionKey) =>
  sections.some((s) => s.key === key && s.visible);

export function toggleSection(sections: readonly PageSection[], key: PortfolioSectionKey) {
  return sections.map((s) => (s.key === key ? { ...s, visible: !s.visible } : s));
}
