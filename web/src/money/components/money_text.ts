// Amount formatters for the money views: the studio currency, or dots while figures are hidden.
import { useCallback } from "react";
import { useCurrency } from "../../ui";
import { HIDDEN_AMOUNT, HIDDEN_COMPACT } from "../lib/figures_hidden";

export type AmountFormatter = (amount: number) => string;

export function useAmountText(hidden: boolean): {
  fmt: AmountFormatter;
  compact: AmountFormatter;
  symbol: string;
} {
  const { formatMoney, formatCompact, symbol } = useCurrency();
  const fmt = useCallback(
    (n: number) => (hidden ? HIDDEN_AMOUNT : formatMoney(n)),
    [hidden, formatMoney],
  );
  const compact = useCallback(
    (n: number) => (hidden ? HIDDEN_COMPACT : formatCompact(n)),
    [hidden, formatCompact],
  );
  return { fmt, compact, symbol };
}
