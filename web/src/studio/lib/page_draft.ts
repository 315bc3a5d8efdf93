// What the editor holds of the studio page, made from the loaded record, and what it saves.
import type { Portfolio, PortfolioItem } from "../../lib";
import { DEFAULT_FOCAL, clampHeroZoom, clampUnit } from "./focal_geometry";
import { pageSectionsOf, type PageSection } from "./page_sections";
import { bandItem, heroItem, type FocalPoint } from "./portfolio_items";

export const BIO_LIMIT = 2000;
export const TAGLINE_LIMIT = 200;
export const STUDIO_NAME_LIMIT = 120;

export interface PageDraft {
  items: PortfolioItem[];
  bio: string;
  tagline: string;
  studioName: string;
  location: string;
  portfolioEnabled: boolean;
  sections: PageSection[];
  rateCardPricesVisible: boolean;
  rateCardAddOnsVisible: boolean;
  whiteLabelEnabled: boolean;
  theme: "light" | "dark";
}

export type TextField = "bio" | "tagline" | "studioName" | "location";

const byOrder = (a: PortfolioItem, b: PortfolioItem) => (a.sortOrder ?? 0) - (b.sortOrder ?? 0);

export function draftOf(page: Portfolio | null): PageDraft {
  return {
    items: [...(page?.portfolioPhotos ?? [])].sort(byOrder),
    bio: page?.bio ?? "",
    tagline: page?.tagline ?? "",
    studioName: page?.studioName ?? "",
    location: page?.location ?? "",
    portfolioEnabled: page?.portfolioEnabled === true,
    sections: pageSectionsOf(page?.pageSections),
    rateCardPricesVisible: page?.rateCardPricesVisible !== false,
    rateCardAddOnsVisible: page?.rateCardAddOnsVisible !== false,
    whiteLabelEnabled: page?.whiteLabelEnabled === true,
    theme: page?.theme === "dark" ? "dark" : "light",
  };
}

/** The editor's whole editable set as the service takes it. */
export function saveBodyOf(draft: PageDraft): Partial<Portfolio> {
  return {
    bio: draft.bio.slice(0, BIO_LIMIT),
    tagline: draft.tagline,
    portfolioEnabled: draft.portfolioEnabled,
    portfolioPhotos: draft.items,
    pageSections: draft.sections,
    rateCardPricesVisible: draft.rateCardPricesVisible,
    rateCardAddOnsVisible: draft.rateCardAddOnsVisible,
    studioName: draft.studioName,
    location: draft.location,
    theme: draft.theme,
    whiteLabelEnabled: draft.whiteLabelEnabled,
  };
}

export interface Framing {
  focal: FocalPoint;
  zoom: number;
}

/** The stored framing of the hero or band; the centre at zoom 1 when absent. */
export function framingOf(items: readonly PortfolioItem[], target: "hero" | "band"): Framing {
  const item = target === "hero" ? heroItem(items) : bandItem(items);
  const [x, y, scale] =
    target === "hero"
      ? [item?.heroFocalX, item?.heroFocalY, item?.heroFocalScale]
      : [item?.bandFocalX, item?.bandFocalY, item?.bandFocalScale];
  return {
    focal: {
      x: x == null ? DEFAULT_FOCAL.x : clampUnit(x),
      y: y == null ? DEFAULT_FOCAL.y : clampUnit(y),
    },
    zoom: clampHeroZoom(scale ?? 1),
  };
}
