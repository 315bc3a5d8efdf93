// The review step of the rate card import: every space, package, extra and pricing rule the
// reading found, each ticked to be kept or unticked to be left out, and the save.
import type { ReactNode } from "react";
import { Button, formatMoney } from "../../ui";
import { formatDuration } from "../../bookings";
import {
  describePricingRule,
  packageSummaryText,
  pricingRuleTypeLabel,
  spaceKindLabel,
  type RateCardExtraction,
} from "../lib";
import type { SelectionKey } from "../hooks/use_rate_card_import";

export interface RateCardImportReviewProps {
  extraction: RateCardExtraction;
  selected: Record<SelectionKey, ReadonlySet<number>>;
  onToggle: (key: SelectionKey, index: number) => void;
  error: string | null;
  saving: boolean;
  hasExistingItems: boolean;
  onTryAnother: () => void;
  onSave: () => void;
}

function Toggle(props: { selected: boolean; onToggle: () => void; children: ReactNode }) {
  return (
    <button
      type="button"
      aria-pressed={props.selected}
      onClick={props.onToggle}
      className={
        "w-full rounded-card px-3 py-2 text-left ring-1 " +
        (props.selected
          ? "bg-nobra-primary-soft ring-nobra-primary"
          : "bg-nobra-overlay opacity-60 ring-nobra-border")
      }
    >
      {props.children}
    </button>
  );
}

function ReviewSection(props: { title: string; count: number; children: ReactNode }) {
  return (
    <section aria-label={props.title} className="flex flex-col gap-1.5">
      <h3 className="flex justify-between text-[12px] font-semibold">
        {props.title}
        <span className="font-normal text-nobra-gray-400">{props.count} selected</span>
      </h3>
      {props.children}
    </section>
  );
}

export function RateCardImportReview({
  extraction,
  selected,
  onToggle,
  error,
  saving,
  hasExistingItems,
  onTryAnother,
  onSave,
}: RateCardImportReviewProps) {
  const currency = extraction.currency || undefined;
  const money = (amount: number | null | undefined) => formatMoney(amount ?? 0, currency);
  const toggles = (key: SelectionKey, index: number) => ({
    selected: selected[key].has(index),
    onToggle: () => onToggle(key, index),
  });
  return (
    <div className="flex flex-col gap-4">
      {(extraction.resources?.length ?? 0) > 0 && (
        <ReviewSection title="Spaces & sets" count={selected.spaces.size}>
          {extraction.resources?.map((resource, i) => (
            <Toggle key={i} {...toggles("spaces", i)}>
              <span className="block text-[13px] font-medium">
                {resource.name}{" "}
                <span className="text-[11px] text-nobra-gray-400">
                  {spaceKindLabel(resource.kind)}
                </span>
              </span>
              {resource.description && (
                <span className="line-clamp-2 block text-[12px] text-nobra-gray-400">
                  {resource.description}
                </span>
              )}
              {(resource.includes?.length ?? 0) > 0 && (
                <span className="block text-[11px]">
                  Books together: {resource.includes?.join(", ")}
                </span>
              )}
              <span className="mt-1 flex flex-col text-[12px]">
                {resource.tiers?.map((tier, t) => (
                  <span key={t} className="flex justify-between gap-2">
                    <span>
                      {tier.label}
                      {packageSummaryText(tier) ? ` · ${packageSummaryText(tier)}` : ""}
                    </span>
                    <span className="tabular-nums">{money(tier.basePrice)}</span>
                  </span>
                ))}
              </span>
            </Toggle>
          ))}
        </ReviewSection>
      )}
      <ReviewSection title="Packages" count={selected.packages.size}>
        {(extraction.services?.length ?? 0) === 0 ? (
          <p className="text-[12px] text-nobra-gray-400">
            {(extraction.resources?.length ?? 0) > 0
              ? "No photography packages on this card"
              : "No packages detected"}
          </p>
        ) : (
          extraction.services?.map((service, i) => (
            <Toggle key={i} {...toggles("packages", i)}>
              <span className="block text-[13px] font-medium">{service.name}</span>
              <span className="block text-[12px] text-nobra-gray-400">
                {money(service.basePrice)}
                {service.durationMinutes ? ` · ${formatDuration(service.durationMinutes)}` : ""}
              </span>
              {service.description && (
                <span className="block text-[12px] text-nobra-gray-400">{service.description}</span>
              )}
            </Toggle>
          ))
        )}
      </ReviewSection>
      {(extraction.addOns?.length ?? 0) > 0 && (
        <ReviewSection title="Extras" count={selected.extras.size}>
          {extraction.addOns?.map((addOn, i) => (
            <Toggle key={i} {...toggles("extras", i)}>
              <span className="flex justify-between text-[13px]">
                <span>{addOn.name}</span>
                <span className="tabular-nums">{money(addOn.price)}</span>
              </span>
            </Toggle>
          ))}
        </ReviewSection>
      )}
      {(extraction.pricingRules?.length ?? 0) > 0 && (
        <ReviewSection title="Pricing rules" count={selected.rules.size}>
          {extraction.pricingRules?.map((rule, i) => (
            <Toggle key={i} {...toggles("rules", i)}>
              <span className="block text-[13px]">
                {describePricingRule(rule, currency ?? "USD")}
              </span>
              <span className="block text-[11px] text-nobra-primary">
                {pricingRuleTypeLabel(rule.type)}
              </span>
              <span className="block text-[12px] italic text-nobra-gray-400">“{rule.text}”</span>
            </Toggle>
          ))}
        </ReviewSection>
      )}
      {extraction.operationPolicy && (
        <section aria-label="Operation policy">
          <h3 className="text-[12px] font-semibold">Operation policy</h3>
          <p className="max-h-24 overflow-y-auto whitespace-pre-wrap text-[12px] text-nobra-gray-400">
            {extraction.operationPolicy}
          </p>
        </section>
      )}
      {error && (
        <p role="alert" className="text-[12px] text-nobra-red">
          {error}
        </p>
      )}
      <div className="flex gap-2">
        <Button variant="secondary" className="flex-1" disabled={saving} onClick={onTryAnother}>
          Try another file
        </Button>
        <Button
          className="flex-1"
          disabled={saving}
          loading={saving}
          loadingText="Saving…"
          onClick={onSave}
        >
          {hasExistingItems ? "Append to rate card" : "Save to rate card"}
        </Button>
      </div>
    </div>
  );
}
