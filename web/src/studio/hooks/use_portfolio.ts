// The studio page record: the last loaded copy at once (shared by every use, kept in the window's
// home cache, which signing out and switching workspace clear), then a reload. `firstLoad`
// settles once this use's reload has answered either way.
import { useCallback, useEffect, useRef, useState } from "react";
import { getPortfolio, homeCache, type Portfolio } from "../../lib";
import { errorText } from "../../ui";

const PORTFOLIO_KEY = "studio:portfolio";

/** The last loaded page, as the next save should build on it. */
export const peekPortfolio = (): Portfolio | null =>
  homeCache.peek<Portfolio>(PORTFOLIO_KEY) ?? null;

/** Forgets the shared copy. */
export function clearPortfolioCache(): void {
  homeCache.invalidate(PORTFOLIO_KEY);
}

export interface PortfolioState {
  portfolio: Portfolio | null;
  isLoading: boolean;
  isFetching: boolean;
  error: string | null;
  refresh(): Promise<void>;
  patchCache(fields: Partial<Portfolio>): void;
  firstLoad: Promise<void>;
}

export function usePortfolio(): PortfolioState {
  const [portfolio, setPortfolio] = useState<Portfolio | null>(peekPortfolio);
  const [isLoading, setIsLoading] = useState(() => peekPortfolio() === null);
  const [isFetching, setIsFetching] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const firstLoad = useRef<{ promise: Promise<void>; done: () => void } | null>(null);
  if (!firstLoad.current) {
    let done = () => {};
    const promise = new Promise<void>((resolve) => (done = resolve));
    firstLoad.current = { promise, done };
  }

  const load = useCallback(async (foreground: boolean) => {
    const hadCache = peekPortfolio() !== null;
    if (foreground && !hadCache) setIsLoading(true);
    else setIsFetching(true);
    try {
      setPortfolio(await homeCache.fetch(PORTFOLIO_KEY, getPortfolio));
      setError(null);
    } catch (failure) {
      if (foreground || !hadCache) setError(errorText(failure, "Failed to load portfolio"));
    } finally {
      setIsLoading(false);
      setIsFetching(false);
    }
  }, []);

  useEffect(() => {
    void load(peekPortfolio() === null).finally(() => firstLoad.current?.done());
  }, [load]);

  const refresh = useCallback(() => load(true), [load]);

  const patchCache = useCallback((fields: Partial<Portfolio>) => {
    const cached = peekPortfolio();
    if (!cached) return;
    const next = { ...cached, ...fields };
    homeCache.set(PORTFOLIO_KEY, next);
    setPortfolio(next);
  }, []);

  return {
    portfolio,
    isLoading,
    isFetching,
    error,
    refresh,
    patchCache,
    firstLoad: firstLoad.current.promise,
  };
}
