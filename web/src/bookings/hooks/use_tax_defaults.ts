// The studio's tax defaults and how overtime is rounded, for quotes.
import { useCallback, useEffect, useState } from "react";
import { getTaxSettings, type TaxSettings } from "../../lib";
import { DEFAULT_TAX, normalizeTaxDefaults } from "../lib/money";
import type { OvertimeRounding } from "../lib/quote_rules";
import { errorText } from "../../ui";

export interface TaxDefaultsState {
  settings: TaxSettings;
  overtimeRounding: OvertimeRounding;
  isLoading: boolean;
  error: string | null;
  refresh(): Promise<void>;
}

export function useTaxDefaults(enabled = true): TaxDefaultsState {
  const [settings, setSettings] = useState<TaxSettings>(DEFAULT_TAX);
  const [overtimeRounding, setOvertimeRounding] = useState<OvertimeRounding>("up");
  const [isLoading, setIsLoading] = useState(enabled);
  const [error, setError] = useState<string | null>(null);

  const refresh = useCallback(async () => {
    if (!enabled) return;
    setIsLoading(true);
    setError(null);
    try {
      const answer = await getTaxSettings();
      setSettings(normalizeTaxDefaults({ vat_rate: answer.vat_rate, tax_label: answer.tax_label }));
      setOvertimeRounding(answer.overtime_rounding === "exact" ? "exact" : "up");
    } catch (failure) {
      setError(errorText(failure, "Failed to load tax settings"));
      setSettings(DEFAULT_TAX);
    } finally {
      setIsLoading(false);
    }
  }, [enabled]);

  useEffect(() => {
    if (enabled) {
      void refresh();
      return;
    }
    setSettings(DEFAULT_TAX);
    setIsLoading(false);
    setError(null);
  }, [enabled, refresh]);

  return { settings, overtimeRounding, isLoading, error, refresh };
}
