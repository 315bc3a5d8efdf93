// Quote lines from the rate card's pricing rules, and the rate a studio types for a rule the
// rate card does not price.
import { CloseIcon, formatAmount, MoneyInput } from "../../../ui";
import type { PricedQuoteLine, QuoteBasisLine, QuoteRuleKind } from "../../lib";

export interface PricingRuleLinesProps {
  lines: PricedQuoteLine[];
  unpriced: QuoteBasisLine[];
  studioRates: Partial<Record<QuoteRuleKind, number | null>>;
  onRateChange?: (kind: QuoteRuleKind, rate: number | null) => void;
  onDismiss: (kind: QuoteRuleKind) => void;
  disabled?: boolean;
}

export function PricingRuleLines({
  lines,
  unpriced,
  studioRates,
  onRateChange,
  onDismiss,
  disabled = false,
}: PricingRuleLinesProps) {
  const pricedKinds = new Set(lines.map((line) => line.ruleType));
  const entries: {
    line: PricedQuoteLine | QuoteBasisLine;
    priced: PricedQuoteLine | null;
    unitNoun?: string;
  }[] = [
    ...lines.map((line) => ({ line, priced: line })),
    ...unpriced
      .filter((line) => !pricedKinds.has(line.ruleType))
      .map((line) => ({ line, priced: null, unitNoun: line.unitNoun })),
  ];
  if (entries.length === 0) return null;
  return (
    <ul className="flex flex-col gap-2">
      {entries.map(({ line, priced, unitNoun }) => {
        const rate = studioRates[line.ruleType];
        const showRate = onRateChange && (priced === null || priced.studioPriced === true);
        return (
          <li
            key={line.ruleType}
            className={`flex flex-col gap-1.5 rounded-[10px] p-3 ring-1 ${
              priced
                ? "bg-nobra-overlay ring-nobra-border"
                : "ring-dashed border border-dashed border-nobra-border ring-transparent"
            }`}
          >
            <div className="flex items-start gap-2">
              <div className="min-w-0 flex-1">
                <p className="text-[13px] text-nobra-fg">{line.label}</p>
                {priced && <p className="text-[11px] text-nobra-gray-500">{priced.detail}</p>}
                {priced?.ruleText && (
                  <p className="text-[11px] text-nobra-gray-500 italic">“{priced.ruleText}”</p>
                )}
                {!priced && (
                  <p className="text-[11px] text-nobra-gray-500">
                    Your rate card doesn't price this. Set a rate {unitNoun} to charge for it.
                  </p>
                )}
              </div>
              {priced && (
                <span className="text-[13px] font-medium tabular-nums">
                  {formatAmount(priced.amount)}
                </span>
              )}
              <button
                type="button"
                aria-label={`Remove ${line.label}`}
                disabled={disabled}
                onClick={() => onDismiss(line.ruleType)}
                className="rounded p-0.5 text-nobra-gray-500 hover:text-nobra-fg"
              >
                <CloseIcon />
              </button>
            </div>
            {showRate && (
              <MoneyInput
                label={priced ? "Your rate" : undefined}
                value={rate ? String(rate) : ""}
                disabled={disabled}
                onChange={(text) => {
                  const value = Number(text.replace(/[^0-9.]/g, ""));
                  onRateChange(line.ruleType, Number.isFinite(value) && value > 0 ? value : null);
                }}
              />
            )}
          </li>
        );
      })}
    </ul>
  );
}

export interface ConflictWarningProps {
  warning: string | null;
  allowConflict: boolean;
  onToggleAllowConflict: () => void;
  loading?: boolean;
}

export function ConflictWarning({
  warning,
  allowConflict,
  onToggleAllowConflict,
  loading = false,
}: ConflictWarningProps) {
  if (!warning && !allowConflict) return null;
  return (
    <div
      role="status"
      className="flex items-center gap-2 rounded-[10px] bg-nobra-yellow-soft px-3 py-2 text-[12px] text-nobra-yellow"
    >
      <span className="flex-1">{warning ?? "You chose to book anyway."}</span>
      {!loading && (
        <button type="button" onClick={onToggleAllowConflict} className="font-semibold underline">
          {allowConflict ? "Cancel override" : "Book anyway"}
        </button>
      )}
    </div>
  );
}
