// The studio's currency for the whole signed-in page, loaded from its payment settings, with
// formatters bound to it.
import {
  createContext,
  useCallback,
  useContext,
  useEffect,
  useMemo,
  useRef,
  useState,
  type ReactNode,
} from "react";
import { getPaymentSettings, normalizePaymentSettings } from "../../../lib";
import {
  DEFAULT_CURRENCY,
  currencySymbol,
  getCurrentCurrency,
  setCurrentCurrency,
} from "../../lib/currency";
import { formatCompactAmount, formatMoney } from "../../lib/money_format";

export interface CurrencyContextValue {
  currencyCode: string;
  symbol: string;
  formatMoney: (amount: number) => string;
  formatCompact: (amount: number) => string;
  refresh: () => Promise<void>;
}

const CurrencyContext = createContext<CurrencyContextValue | null>(null);

function currencyValue(code: string, refresh: () => Promise<void>): CurrencyContextValue {
  return {
    currencyCode: code,
    symbol: currencySymbol(code),
    formatMoney: (amount) => formatMoney(amount, code),
    formatCompact: formatCompactAmount,
    refresh,
  };
}

/** The settings' currency code, upper-cased, or the default when they carry none. */
async function loadCurrencyCode(): Promise<string> {
  const answer = await getPaymentSettings();
  const settings = normalizePaymentSettings(answer) ?? (answer as { currencyCode?: unknown });
  const code = typeof settings?.currencyCode === "string" ? settings.currencyCode.trim() : "";
  return code === "" ? DEFAULT_CURRENCY : code.toUpperCase();
}

export interface CurrencyProviderProps {
  /** Off (signed out, no studio): the default currency without asking the service. */
  enabled: boolean;
  /** A change reloads the currency. */
  refreshToken?: number;
  children: ReactNode;
}

export function CurrencyProvider({ enabled, refreshToken = 0, children }: CurrencyProviderProps) {
  const [code, setCode] = useState(getCurrentCurrency);
  // Only the latest load may set the currency: an earlier answer that arrives late is stale.
  const loadSeq = useRef(0);

  const apply = useCallback((next: string) => {
    setCurrentCurrency(next);
    setCode(next);
  }, []);

  const load = useCallback(async () => {
    const seq = ++loadSeq.current;
    if (!enabled) {
      apply(DEFAULT_CURRENCY);
      return;
    }
    let next: string;
    try {
      next = await loadCurrencyCode();
    } catch {
      next = DEFAULT_CURRENCY;
    }
    if (seq === loadSeq.current) apply(next);
  }, [enabled, apply]);

  useEffect(() => {
    void load();
  }, [load, refreshToken]);

  useEffect(
    () => () => {
      // Answers arriving after the unmount are dropped.
      loadSeq.current += 1;
    },
    [],
  );

  const value = useMemo(() => currencyValue(code, load), [code, load]);
  return <CurrencyContext.Provider value={value}>{children}</CurrencyContext.Provider>;
}

const noRefresh = async () => {};

/** The provider's value; outside one, the current currency at the time of the call. */
export function useCurrency(): CurrencyContextValue {
  const value = useContext(CurrencyContext);
  return value ?? currencyValue(getCurrentCurrency(), noRefresh);
}
