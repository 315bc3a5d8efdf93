// The rate card's derived lists: shoot packages, space tiers grouped by their set or room, the
// counts, the progress levels of the catalog, the price labels, and the catalog's search.
import type { AddOn, Service } from "../../lib";
import { formatDuration } from "../../bookings";
import { formatMoney } from "../../ui";
import { pricingRuleTypeLabel, type RateCardRule } from "./pricing_rules";

const TIER_SEPARATOR = " · ";

export const isActiveService = (service: Service) => service.isActive !== false;
export const isSpaceTier = (service: Service) => service.kind === "rental";

export function shootPackages(services: Service[]): Service[] {
  return services.filter((service) => isActiveService(service) && !isSpaceTier(service));
}

export function spaceTiers(services: Service[]): Service[] {
  return services.filter((service) => isActiveService(service) && isSpaceTier(service));
}

/** The set or room a tier belongs to: its resource name, else the head of "Studio A · 2 hours". */
export function rentalResourceName(tier: Service): string {
  const resource = tier.resourceName?.trim();
  if (resource) return resource;
  const cut = tier.name.indexOf(TIER_SEPARATOR);
  return cut > 0 ? tier.name.slice(0, cut) : tier.name;
}

/** The tier's own title inside its group: its label, else the tail of its name. */
export function tierTitle(tier: Service): string {
  const label = tier.tierLabel?.trim();
  if (label) return label;
  const parts = tier.name.split(TIER_SEPARATOR);
  return parts[parts.length - 1] || tier.name;
}

export interface SpaceGroup {
  key: string;
  resourceName: string;
  resourceKind: string | null;
  tiers: Service[];
}

export function groupRentalsByResource(tiers: Service[]): SpaceGroup[] {
  const groups = new Map<string, SpaceGroup>();
  for (const tier of tiers) {
    const resourceName = rentalResourceName(tier);
    const key = resourceName.toLowerCase();
    const group = groups.get(key);
    if (group) group.tiers.push(tier);
    else
      groups.set(key, {
        key,
        resourceName,
        resourceKind: tier.resourceKind ?? null,
        tiers: [tier],
      });
  }
  return [...groups.values()].sort((a, b) => a.resourceName.localeCompare(b.resourceName));
}

export interface RateCardCounts {
  shoots: number;
  spaces: number;
  extras: number;
  rules: number;
  total: number;
}

export function rateCardCounts(
  services: Service[],
  addOns: AddOn[],
  rules: RateCardRule[],
): RateCardCounts {
  const shoots = shootPackages(services).length;
  const spaces = spaceTiers(services).length;
  const extras = addOns.length;
  return {
    shoots,
    spaces,
    extras,
    rules: rules.length,
    total: shoots + spaces + extras + rules.length,
  };
}

const SPACE_KIND_LABELS: Record<string, string> = {
  set: "Set",
  cyclorama: "Cyc wall",
  backdrop: "Backdrop",
  room: "Room",
  full_space: "Full space",
  equipment: "Equipment",
  bundle: "Bundle",
};

export function spaceKindLabel(kind: string | null | undefined): string {
  return (kind && SPACE_KIND_LABELS[kind]) || "Space";
}

export interface RateCardTier {
  id: "seed" | "starter" | "full" | "legend";
  title: string;
  subtitle: string;
  from: number;
}

export const RATE_CARD_TIERS: readonly RateCardTier[] = [
  { id: "seed", title: "Seed deck", subtitle: "Drop your first rates", from: 0 },
  { id: "starter", title: "Starter menu", subtitle: "Clients can pick from you", from: 4 },
  { id: "full", title: "Full catalog", subtitle: "Packages, spaces, and extras", from: 10 },
  { id: "legend", title: "Studio legend", subtitle: "Rate card maxed out", from: 20 },
];

export interface TierProgress {
  tier: RateCardTier;
  next: RateCardTier | null;
  /** 0 to 1 of the way to the next level; 1 at the last. */
  progress: number;
}

export function rateCardTierProgress(total: number): TierProgress {
  let index = 0;
  RATE_CARD_TIERS.forEach((tier, i) => {
    if (tier.from <= total) index = i;
  });
  const tier = RATE_CARD_TIERS[index];
  const next = RATE_CARD_TIERS[index + 1] ?? null;
  const progress = next ? Math.min(1, (total - tier.from) / (next.from - tier.from)) : 1;
  return { tier, next, progress };
}

/** "$450 · 2hrs", "$1,200 · All day", or the price alone. */
export function servicePriceLabel(service: Service, currency: string): string {
  const price = formatMoney(service.basePrice ?? 0, currency);
  if (service.isAllDay) return `${price} · All day`;
  const minutes = service.durationMinutes;
  return minutes ? `${price} · ${formatDuration(minutes)}` : price;
}

export type CatalogChip = "all" | "shoots" | "spaces" | "extras" | "rules";

export interface CatalogView {
  packages: Service[];
  groups: SpaceGroup[];
  addOns: AddOn[];
  rules: RateCardRule[];
}

const containsQuery = (parts: (string | null | undefined)[], query: string) =>
  parts
    .filter((part): part is string => typeof part === "string")
    .join(" ")
    .toLowerCase()
    .includes(query);

/** What the catalog shows for a query (trimmed, any case) and a chip. */
export function filterCatalog(
  services: Service[],
  addOns: AddOn[],
  rules: RateCardRule[],
  rawQuery: string,
  chip: CatalogChip = "all",
): CatalogView {
  const query = rawQuery.trim().toLowerCase();
  const shows = (section: CatalogChip) => chip === "all" || chip === section;
  const packages = shootPackages(services).filter((service) =>
    containsQuery(
      [
        service.name,
        service.description,
        service.resourceName,
        service.tierLabel,
        service.resourceKind,
      ],
      query,
    ),
  );
  const groups = groupRentalsByResource(spaceTiers(services)).flatMap((group) => {
    if (group.resourceName.toLowerCase().includes(query)) return [group];
    const tiers = group.tiers.filter((tier) =>
      containsQuery([tier.name, tier.tierLabel, tier.description], query),
    );
    return tiers.length > 0 ? [{ ...group, tiers }] : [];
  });
  return {
    packages: shows("shoots") ? packages : [],
    groups: shows("spaces") ? groups : [],
    addOns: shows("extras") ? addOns.filter((addOn) => containsQuery([addOn.name], query)) : [],
    rules: shows("rules")
      ? rules.filter((rule) =>
          containsQuery(
            [
              rule.text,
              rule.type,
              pricingRuleTypeLabel(rule.type),
              rule.name,
              rule.label,
              ...(rule.appliesTo ?? []),
            ],
            query,
          ),
        )
      : [],
  };
}

export const isCatalogViewEmpty = (view: CatalogView) =>
  view.packages.length + view.groups.length + view.addOns.length + view.rules.length === 0;

export interface SavedCounts {
  services: number;
  addOns: number;
  rentals: number;
  pricingRules: number;
}

const counted = (n: number, one: string, many: string) => `${n} ${n === 1 ? one : many}`;

/** The toast after an import saved: what was added, or that nothing was new. */
export function importSavedToast(counts: SavedCounts): string {
  const parts = [
    counts.rentals > 0 ? counted(counts.rentals, "space tier", "space tiers") : null,
    counts.services > 0 ? counted(counts.services, "package", "packages") : null,
    counts.addOns > 0 ? counted(counts.addOns, "extra", "extras") : null,
    counts.pricingRules > 0 ? counted(counts.pricingRules, "rule", "rules") : null,
  ].filter((part): part is string => part !== null);
  if (parts.length === 0) return "Nothing new — those items were already on your rate card";
  return `Added ${parts.join(", ")}`;
}
