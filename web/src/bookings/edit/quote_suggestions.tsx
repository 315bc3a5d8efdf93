// Lines the service proposes for a booking from the studio's pricing rules (overtime beyond the
// packages' hours, extra people), each to add to the invoice or to leave out this time.
import { useEffect, useState } from "react";
import { getQuoteSuggestions, type QuoteSuggestion } from "../../lib";
import { Button, Chip, formatAmount } from "../../ui";
import type { OvertimeRounding } from "../lib";

export interface QuoteSuggestionsProps {
  bookingId: string;
  appliedAddOnIds: string[];
  onAccept: (suggestion: QuoteSuggestion) => void;
  rounding: OvertimeRounding;
  onRoundingChange: (rounding: OvertimeRounding) => void;
  /**
   * What the service prices the suggestions with, when that is not `rounding` itself: a changed
   * rounding is asked for again once the service holds it, not while it is being saved.
   */
  pricedWith?: OvertimeRounding;
  disabled?: boolean;
}

const ROUNDING_CHOICES: { value: OvertimeRounding; label: string }[] = [
  { value: "up", label: "round up" },
  { value: "exact", label: "charge exact" },
];

/** The suggestions still worth showing: not of a dismissed kind, their add-on not yet applied. */
export function visibleSuggestions(
  suggestions: QuoteSuggestion[],
  dismissed: string[],
  appliedAddOnIds: string[],
): QuoteSuggestion[] {
  return suggestions.filter(
    (s) => !dismissed.includes(s.ruleType) && !(s.addOnId && appliedAddOnIds.includes(s.addOnId)),
  );
}

export function QuoteSuggestions({
  bookingId,
  appliedAddOnIds,
  onAccept,
  rounding,
  onRoundingChange,
  pricedWith,
  disabled = false,
}: QuoteSuggestionsProps) {
  const [suggestions, setSuggestions] = useState<QuoteSuggestion[]>([]);
  const [loading, setLoading] = useState(true);
  const [dismissed, setDismissed] = useState<string[]>([]);
  const loadKey = pricedWith ?? rounding;

  useEffect(() => {
    let live = true;
    setLoading(true);
    getQuoteSuggestions(bookingId)
      .then((answer) => live && setSuggestions(answer.suggestions ?? []))
      .catch(() => live && setSuggestions([]))
      .finally(() => live && setLoading(false));
    return () => {
      live = false;
    };
  }, [bookingId, loadKey]);

  const shown = visibleSuggestions(suggestions, dismissed, appliedAddOnIds);
  if (loading || shown.length === 0) return null;
  return (
    <ul className="flex flex-col gap-2" data-testid="quote-suggestions">
      {shown.map((suggestion) => (
        <li
          key={suggestion.ruleType}
          className="flex flex-col gap-2 rounded-[10px] bg-nobra-yellow/10 p-3 ring-1 ring-nobra-yellow/40"
          data-testid="quote-suggestion"
        >
          <div className="flex flex-col gap-0.5">
            <p className="text-[13px] font-medium text-nobra-fg">{suggestion.label}</p>
            <p className="text-[12px] tabular-nums text-nobra-gray-300">
              {suggestion.quantity ?? 1} × {formatAmount(suggestion.unitAmount ?? 0)} ={" "}
              {formatAmount(suggestion.amount)}
            </p>
            {suggestion.ruleText && (
              <p className="text-[11px] text-nobra-gray-500">
                Your rate card says: “{suggestion.ruleText}”
              </p>
            )}
          </div>
          {suggestion.ruleType === "overtime" && (
            <div className="flex items-center gap-2" data-testid="overtime-rounding">
              <span className="text-[12px] text-nobra-gray-400">Part hours:</span>
              {ROUNDING_CHOICES.map((choice) => (
                <Chip
                  key={choice.value}
                  className="normal-case"
                  selected={rounding === choice.value}
                  disabled={disabled}
                  onClick={() => rounding !== choice.value && onRoundingChange(choice.value)}
                >
                  {choice.label}
                </Chip>
              ))}
            </div>
          )}
          <div className="flex gap-2">
            <Button size="sm" disabled={disabled} onClick={() => onAccept(suggestion)}>
              Add to invoice
            </Button>
            <Button
              size="sm"
              variant="secondary"
              disabled={disabled}
              onClick={() => setDismissed((kinds) => [...kinds, suggestion.ruleType])}
            >
              Not this time
            </Button>
          </div>
        </li>
      ))}
    </ul>
  );
}
