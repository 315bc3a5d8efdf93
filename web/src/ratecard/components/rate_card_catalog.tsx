// The "Catalog" section: the level banner, the search and chips, and the packages, spaces,
// extras and imported rules the chip and the search let through.
import { useMemo, useState, type ReactNode } from "react";
import type { AddOn, Service } from "../../lib";
import { Button, Chip, ChevronDownIcon, ChevronRightIcon, TextField, UploadIcon } from "../../ui";
import {
  describePricingRule,
  filterCatalog,
  isCatalogViewEmpty,
  pricingRuleTypeLabel,
  rateCardCounts,
  servicePriceLabel,
  spaceKindLabel,
  tierTitle,
  type CatalogChip,
  type RateCardRule,
} from "../lib";
import { RateCardTierBanner } from "./rate_card_tier_banner";

export interface RateCardCatalogProps {
  services: Service[];
  addOns: AddOn[];
  rules: RateCardRule[];
  isLoading: boolean;
  formatMoney: (amount: number) => string;
  currencyCode: string;
  onImport: () => void;
  onAddPackage: (name?: string) => void;
  onAddExtra: (name?: string) => void;
  onEditService: (service: Service) => void;
  onEditExtra: (addOn: AddOn) => void;
  onRemoveService: (service: Service) => void;
  onRemoveExtra: (addOn: AddOn) => void;
}

const CHIPS: {
  value: CatalogChip;
  label: string;
  count: keyof ReturnType<typeof rateCardCounts>;
}[] = [
  { value: "all", label: "All", count: "total" },
  { value: "shoots", label: "Shoots", count: "shoots" },
  { value: "spaces", label: "Spaces", count: "spaces" },
  { value: "extras", label: "Extras", count: "extras" },
  { value: "rules", label: "Rules", count: "rules" },
];

function Section(props: {
  title: string;
  subtitle: string;
  action?: ReactNode;
  children: ReactNode;
}) {
  return (
    <section aria-label={props.title} className="flex flex-col gap-2">
      <header className="flex items-end justify-between gap-3">
        <div>
          <h2 className="text-[14px] font-semibold">{props.title}</h2>
          <p className="text-[12px] text-nobra-gray-400">{props.subtitle}</p>
        </div>
        {props.action}
      </header>
      {props.children}
    </section>
  );
}

function ItemRow(props: {
  title: string;
  detail: string;
  description?: string | null;
  onEdit: () => void;
  onRemove: () => void;
}) {
  return (
    <div className="group flex items-center gap-2 rounded-card bg-nobra-overlay ring-1 ring-nobra-border hover:bg-nobra-overlay-hover">
      <button type="button" className="min-w-0 flex-1 px-3 py-2 text-left" onClick={props.onEdit}>
        <span className="block truncate text-[13px] font-medium">{props.title}</span>
        <span className="block text-[12px] text-nobra-gray-400 tabular-nums">{props.detail}</span>
        {props.description && (
          <span className="block truncate text-[12px] text-nobra-gray-500">
            {props.description}
          </span>
        )}
      </button>
      <Button
        size="sm"
        variant="ghost"
        className="mr-2 opacity-0 focus-visible:opacity-100 group-hover:opacity-100"
        aria-label={`Remove ${props.title}`}
        onClick={props.onRemove}
      >
        Remove
      </Button>
    </div>
  );
}

function Starters(props: {
  title: string;
  names: string[];
  onPick: (name?: string) => void;
  addLabel: string;
}) {
  return (
    <div className="rounded-card p-4 text-center ring-1 ring-dashed ring-nobra-border">
      <p className="text-[13px] font-medium">{props.title}</p>
      <div className="mt-2 flex flex-wrap justify-center gap-1.5">
        {props.names.map((name) => (
          <Chip key={name} onClick={() => props.onPick(name)}>
            {name}
          </Chip>
        ))}
      </div>
      <Button size="sm" className="mt-3" onClick={() => props.onPick()}>
        {props.addLabel}
      </Button>
    </div>
  );
}

export function RateCardCatalog(props: RateCardCatalogProps) {
  const { services, addOns, rules, currencyCode } = props;
  const [query, setQuery] = useState("");
  const [chip, setChip] = useState<CatalogChip>("all");
  const [collapsed, setCollapsed] = useState<ReadonlySet<string>>(() => new Set());
  const counts = useMemo(() => rateCardCounts(services, addOns, rules), [services, addOns, rules]);
  const view = useMemo(
    () => filterCatalog(services, addOns, rules, query, chip),
    [services, addOns, rules, query, chip],
  );
  const searching = query.trim() !== "";
  const shows = (section: CatalogChip) => chip === "all" || chip === section;

  const toggleGroup = (key: string) =>
    setCollapsed((current) => {
      const next = new Set(current);
      if (next.has(key)) next.delete(key);
      else next.add(key);
      return next;
    });

  let body: ReactNode;
  if (props.isLoading) {
    body = [0, 1, 2].map((i) => (
      <div key={i} className="h-16 animate-pulse rounded-card bg-nobra-overlay" />
    ));
  } else if (isCatalogViewEmpty(view)) {
    body = searching ? (
      <div className="py-10 text-center">
        <p className="text-[14px] font-semibold">No matches</p>
        <p className="text-[12px] text-nobra-gray-400">
          Try another search or clear the filter chips.
        </p>
        <Button size="sm" variant="secondary" className="mt-3" onClick={() => setQuery("")}>
          Clear search
        </Button>
      </div>
    ) : (
      <div className="py-10 text-center">
        <p className="text-[14px] font-semibold">Build your deck</p>
        <p className="text-[12px] text-nobra-gray-400">
          Upload a rate sheet or add shoot packages and extras by hand.
        </p>
        <div className="mt-3 flex justify-center gap-2">
          <Button size="sm" onClick={props.onImport}>
            Upload rate card
          </Button>
          <Button size="sm" variant="secondary" onClick={() => props.onAddPackage()}>
            Add package
          </Button>
        </div>
      </div>
    );
  } else {
    body = (
      <>
        {shows("shoots") && (
          <Section
            title="Shoot packages"
            subtitle="Photography sessions on invoices and your studio page"
            action={
              <Button size="sm" variant="ghost" onClick={() => props.onAddPackage()}>
                + Add
              </Button>
            }
          >
            {view.packages.length > 0 ? (
              view.packages.map((service) => (
                <ItemRow
                  key={service._id}
                  title={service.name}
                  detail={servicePriceLabel(service, currencyCode)}
                  description={service.description}
                  onEdit={() => props.onEditService(service)}
                  onRemove={() => props.onRemoveService(service)}
                />
              ))
            ) : (
              <Starters
                title="No shoot packages yet"
                names={["Wedding", "Portrait session", "Event coverage"]}
                onPick={props.onAddPackage}
                addLabel="Add package"
              />
            )}
          </Section>
        )}
        {shows("spaces") && (
          <Section
            title="Spaces & sets"
            subtitle="Studio rentals — each tier bills like a line item today"
            action={
              counts.spaces === 0 ? (
                <Button size="sm" variant="ghost" onClick={props.onImport}>
                  Import
                </Button>
              ) : undefined
            }
          >
            {view.groups.length > 0 ? (
              view.groups.map((group) => {
                const open = searching || !collapsed.has(group.key);
                return (
                  <div key={group.key} className="rounded-card ring-1 ring-nobra-border">
                    <button
                      type="button"
                      aria-expanded={open}
                      className="flex w-full items-center gap-2 px-3 py-2 text-left"
                      onClick={() => toggleGroup(group.key)}
                    >
                      {open ? <ChevronDownIcon /> : <ChevronRightIcon />}
                      <span className="flex-1 text-[13px] font-semibold">{group.resourceName}</span>
                      {group.resourceKind && (
                        <span className="text-[11px] text-nobra-gray-400">
                          {spaceKindLabel(group.resourceKind)}
                        </span>
                      )}
                      <span className="text-[11px] text-nobra-gray-400">
                        {group.tiers.length} {group.tiers.length === 1 ? "tier" : "tiers"}
                      </span>
                    </button>
                    {open && (
                      <div className="flex flex-col gap-1.5 px-2 pb-2">
                        {group.tiers.map((tier) => (
                          <ItemRow
                            key={tier._id}
                            title={tierTitle(tier)}
                            detail={servicePriceLabel(tier, currencyCode)}
                            description={tier.description}
                            onEdit={() => props.onEditService(tier)}
                            onRemove={() => props.onRemoveService(tier)}
                          />
                        ))}
                      </div>
                    )}
                  </div>
                );
              })
            ) : counts.spaces === 0 ? (
              <div className="rounded-card p-4 text-center ring-1 ring-nobra-border">
                <p className="text-[12px] text-nobra-gray-400">
                  Upload a studio rate card to pull in sets and hourly tiers.
                </p>
                <Button size="sm" variant="secondary" className="mt-2" onClick={props.onImport}>
                  Upload studio sheet
                </Button>
              </div>
            ) : (
              <p className="text-[12px] text-nobra-gray-400">No spaces match your search.</p>
            )}
          </Section>
        )}
        {shows("extras") && (
          <Section
            title="Extras"
            subtitle="Optional upsells on invoices"
            action={
              <Button size="sm" variant="ghost" onClick={() => props.onAddExtra()}>
                + Add
              </Button>
            }
          >
            {view.addOns.length > 0 ? (
              view.addOns.map((addOn) => (
                <ItemRow
                  key={addOn._id}
                  title={addOn.name}
                  detail={props.formatMoney(addOn.price)}
                  onEdit={() => props.onEditExtra(addOn)}
                  onRemove={() => props.onRemoveExtra(addOn)}
                />
              ))
            ) : (
              <Starters
                title="No extras yet"
                names={["Second shooter", "Album", "Extra hour"]}
                onPick={props.onAddExtra}
                addLabel="Add extra"
              />
            )}
          </Section>
        )}
        {shows("rules") && (
          <Section
            title="Pricing rules"
            subtitle="Imported from your sheet — read-only for now; re-upload to add more"
          >
            {view.rules.length > 0 ? (
              view.rules.map((rule, index) => (
                <article
                  key={`${rule.type}-${index}`}
                  className="rounded-card bg-nobra-overlay p-3 ring-1 ring-nobra-border"
                >
                  <p className="text-[13px]">{describePricingRule(rule, currencyCode)}</p>
                  <p className="mt-1 text-[11px] font-medium text-nobra-primary">
                    {pricingRuleTypeLabel(rule.type)}
                  </p>
                  <p className="mt-1 line-clamp-3 text-[12px] italic text-nobra-gray-400">
                    “{rule.text}”
                  </p>
                </article>
              ))
            ) : (
              <p className="text-[12px] text-nobra-gray-400">
                {counts.rules === 0
                  ? "Rules like hourly billing or extra-person fees land here after import."
                  : "No rules match your search."}
              </p>
            )}
          </Section>
        )}
      </>
    );
  }

  return (
    <div className="mx-auto flex w-full max-w-[768px] flex-col gap-4">
      <RateCardTierBanner total={counts.total} currencyCode={currencyCode} />
      <div className="flex items-end gap-2">
        <TextField
          className="flex-1"
          aria-label="Search rate card"
          placeholder="Search packages, spaces, extras, rules…"
          value={query}
          onChange={(event) => setQuery(event.target.value)}
        />
        <Button variant="secondary" onClick={props.onImport}>
          <UploadIcon />
          Upload sheet
        </Button>
      </div>
      <div className="flex flex-wrap gap-1.5" role="group" aria-label="Filter rate card">
        {CHIPS.map((option) => {
          const count = counts[option.count];
          return (
            <Chip
              key={option.value}
              selected={chip === option.value}
              className={option.value !== "all" && count === 0 ? "opacity-50" : undefined}
              onClick={() => setChip(option.value)}
            >
              {option.label}
              {count > 0 && <span className="tabular-nums">{count}</span>}
            </Chip>
          );
        })}
      </div>
      {body}
    </div>
  );
}
