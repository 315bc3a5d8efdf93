// "Generate a rate card": pick the packages, space tiers and extras a new link shows, and
// whether it shows prices. A failed generation keeps every choice.
import { useEffect, useMemo, useState } from "react";
import { createRateCardShare, type AddOn, type Service } from "../../lib";
import {
  ActionDialog,
  Button,
  CheckIcon,
  Chip,
  Switch,
  TextField,
  errorText,
  formatMoney,
  useToast,
} from "../../ui";
import {
  groupRentalsByResource,
  rentalResourceName,
  servicePriceLabel,
  shootPackages,
  spaceKindLabel,
  spaceTiers,
} from "../lib";

export interface GenerateRateCardDialogProps {
  open: boolean;
  /** The active services: packages and space tiers together. */
  packages: Service[];
  addOns: AddOn[];
  currencyCode: string;
  onClose: () => void;
  onGenerated: (shareUrl: string) => void;
}

type Chip = "all" | "shoots" | "spaces" | "extras";
const CHIPS: { value: Chip; label: string }[] = [
  { value: "all", label: "All" },
  { value: "shoots", label: "Shoots" },
  { value: "spaces", label: "Spaces" },
  { value: "extras", label: "Extras" },
];

function ToggleCard(props: {
  name: string;
  price: string;
  selected: boolean;
  onToggle: () => void;
}) {
  return (
    <button
      type="button"
      aria-pressed={props.selected}
      onClick={props.onToggle}
      className={
        "flex w-full items-center gap-2 rounded-card px-3 py-2 text-left ring-1 " +
        (props.selected
          ? "bg-nobra-primary-soft ring-nobra-primary"
          : "bg-nobra-overlay ring-nobra-border")
      }
    >
      <span className="min-w-0 flex-1">
        <span className="block truncate text-[13px] font-medium">{props.name}</span>
        <span className="block text-[11px] text-nobra-gray-400">{props.price}</span>
      </span>
      {props.selected && <CheckIcon />}
    </button>
  );
}

/** Items without an id cannot be shared; they never match a selection. */
const idOf = (item: { _id?: string }) => item._id ?? "";

const toggled = (set: ReadonlySet<string>, id: string) => {
  const next = new Set(set);
  if (next.has(id)) next.delete(id);
  else next.add(id);
  return next;
};

export function GenerateRateCardDialog({
  open,
  packages,
  addOns,
  currencyCode,
  onClose,
  onGenerated,
}: GenerateRateCardDialogProps) {
  const { showToast } = useToast();
  const [title, setTitle] = useState("");
  const [query, setQuery] = useState("");
  const [chip, setChip] = useState<Chip>("all");
  const [serviceIds, setServiceIds] = useState<ReadonlySet<string>>(new Set());
  const [addOnIds, setAddOnIds] = useState<ReadonlySet<string>>(new Set());
  const [pricesVisible, setPricesVisible] = useState(true);
  const [generating, setGenerating] = useState(false);

  // Every opening starts over with everything selected.
  useEffect(() => {
    if (!open) return;
    setTitle("");
    setQuery("");
    setChip("all");
    setServiceIds(new Set(packages.map((service) => idOf(service))));
    setAddOnIds(new Set(addOns.map((addOn) => idOf(addOn))));
    setPricesVisible(true);
    // Only a new opening resets the choices, not a reload of the lists behind the dialog.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [open]);

  const needle = query.trim().toLowerCase();
  const shows = (section: Chip) => chip === "all" || chip === section;
  const shoots = useMemo(
    () =>
      shows("shoots")
        ? shootPackages(packages).filter((s) => s.name.toLowerCase().includes(needle))
        : [],
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [packages, needle, chip],
  );
  const groups = useMemo(
    () =>
      shows("spaces")
        ? groupRentalsByResource(
            spaceTiers(packages).filter(
              (tier) =>
                tier.name.toLowerCase().includes(needle) ||
                rentalResourceName(tier).toLowerCase().includes(needle),
            ),
          )
        : [],
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [packages, needle, chip],
  );
  const extras = useMemo(
    () => (shows("extras") ? addOns.filter((a) => a.name.toLowerCase().includes(needle)) : []),
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [addOns, needle, chip],
  );
  const anything = packages.length + addOns.length > 0;
  const selectedCount = serviceIds.size + addOnIds.size;

  const selectVisible = () => {
    setServiceIds(
      (current) =>
        new Set([
          ...current,
          ...shoots.map((s) => idOf(s)),
          ...groups.flatMap((g) => g.tiers.map((t) => idOf(t))),
        ]),
    );
    setAddOnIds((current) => new Set([...current, ...extras.map((a) => idOf(a))]));
  };

  const generate = async () => {
    if (selectedCount === 0 || generating) return;
    setGenerating(true);
    try {
      const share = await createRateCardShare({
        title: title.trim() || null,
        serviceIds: [...serviceIds],
        addOnIds: [...addOnIds],
        pricesVisible,
      });
      onGenerated(share.share_url);
    } catch (failure) {
      showToast(errorText(failure, "Could not generate the rate card"), "error");
    } finally {
      setGenerating(false);
    }
  };

  const shootsSelected = shoots.filter((s) => serviceIds.has(idOf(s))).length;
  return (
    <ActionDialog
      open={open}
      wide
      maxWidthPx={560}
      title="Generate a rate card"
      description="Pick what to include — shoots, spaces, and extras."
      onClose={onClose}
      primaryLabel={selectedCount > 0 ? `Generate · ${selectedCount} selected` : "Generate"}
      primaryDisabled={selectedCount === 0}
      primaryLoading={generating}
      onPrimary={() => void generate()}
    >
      <div className="flex flex-col gap-3">
        <TextField
          label="Name (optional)"
          placeholder="e.g. Wedding season 2026"
          autoFocus
          value={title}
          onChange={(event) => setTitle(event.target.value)}
        />
        <div className="flex items-center justify-between gap-3">
          <div>
            <p className="text-[13px] font-medium">Show prices</p>
            <p className="text-[11px] text-nobra-gray-400">Off shows names only, no amounts.</p>
          </div>
          <Switch
            aria-label="Show prices on this link"
            checked={pricesVisible}
            onChange={setPricesVisible}
          />
        </div>
        {!anything ? (
          <div className="py-6 text-center">
            <p className="text-[13px] font-semibold">Add items to your catalog first</p>
            <p className="text-[12px] text-nobra-gray-400">
              Head to the Catalog tab, then come back to share a link.
            </p>
          </div>
        ) : (
          <>
            <div className="flex items-end gap-2">
              <TextField
                className="flex-1"
                aria-label="Search to include"
                placeholder="Search to include…"
                value={query}
                onChange={(event) => setQuery(event.target.value)}
              />
              <Button variant="secondary" onClick={selectVisible}>
                Select visible
              </Button>
            </div>
            <div className="flex gap-1.5" role="group" aria-label="Filter items">
              {CHIPS.map((option) => (
                <Chip
                  key={option.value}
                  selected={chip === option.value}
                  onClick={() => setChip(option.value)}
                >
                  {option.label}
                </Chip>
              ))}
            </div>
            {shoots.length > 0 && (
              <section aria-label="Shoot packages" className="flex flex-col gap-1.5">
                <h3 className="flex justify-between text-[12px] font-semibold">
                  Shoot packages
                  <span className="tabular-nums text-nobra-gray-400">
                    {shootsSelected}/{shoots.length}
                  </span>
                </h3>
                {shoots.map((service) => (
                  <ToggleCard
                    key={idOf(service)}
                    name={service.name}
                    price={servicePriceLabel(service, currencyCode)}
                    selected={serviceIds.has(idOf(service))}
                    onToggle={() => setServiceIds((current) => toggled(current, idOf(service)))}
                  />
                ))}
              </section>
            )}
            {groups.length > 0 && (
              <section aria-label="Spaces & sets" className="flex flex-col gap-1.5">
                <h3 className="text-[12px] font-semibold">Spaces &amp; sets</h3>
                {groups.map((group) => (
                  <div key={group.key} className="flex flex-col gap-1.5">
                    <p className="text-[11px] text-nobra-gray-400">
                      {group.resourceName}
                      {group.resourceKind ? ` · ${spaceKindLabel(group.resourceKind)}` : ""}
                    </p>
                    {group.tiers.map((tier) => (
                      <ToggleCard
                        key={idOf(tier)}
                        name={tier.tierLabel?.trim() || tier.name}
                        price={servicePriceLabel(tier, currencyCode)}
                        selected={serviceIds.has(idOf(tier))}
                        onToggle={() => setServiceIds((current) => toggled(current, idOf(tier)))}
                      />
                    ))}
                  </div>
                ))}
              </section>
            )}
            {extras.length > 0 && (
              <section aria-label="Extras" className="flex flex-col gap-1.5">
                <h3 className="text-[12px] font-semibold">Extras</h3>
                {extras.map((addOn) => (
                  <ToggleCard
                    key={idOf(addOn)}
                    name={addOn.name}
                    price={formatMoney(addOn.price, currencyCode)}
                    selected={addOnIds.has(idOf(addOn))}
                    onToggle={() => setAddOnIds((current) => toggled(current, idOf(addOn)))}
                  />
                ))}
              </section>
            )}
            {needle !== "" && shoots.length + groups.length + extras.length === 0 && (
              <p className="text-center text-[12px] text-nobra-gray-400">
                No items match that search.
              </p>
            )}
          </>
        )}
      </div>
    </ActionDialog>
  );
}
