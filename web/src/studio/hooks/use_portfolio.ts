// The studio page record: the last loaded copy at once (shared by every use for the life of the
// window), then a reload. `firstLoad` settles once this use's reload has answered either way.
import { useCallback, useEffect, useRef, useState } from "react";
import { getPortfolio, type Portfolio } from "../../lib";
import { errorText } from "../../ui";

let portfolioCache: Portfolio | null = null;

/** The last loaded page, as the next save should build on it. */
export const peekPortfolio = (): Portfolio | null => portfolioCache;

/** Forgets the shared copy (a new session starts afresh). */
export function clearPortfolioCache(): void {
  portfolioCache = null;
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
  const [portfolio, setPortfolio] = useState<Portfolio | null>(portfolioCache);
  const [isLoading, setIsLoading] = useState(portfolioCache === null);
  const [isFetching, setIsFetching] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const firstLoad = useRef<{ promise: Promise<void>; done: () => void } | null>(null);
  if (!firstLoad.current) {
    let done = () => {};
    const promise = new Promise<void>((resolve) => (done = resolve));
    firstLoad.current = { promise, done };
  }

  const load = useCallback(async (foreground: boolean) => {
    const hadCache = portfolioCache !== null;
    if (foreground && !hadCache) setIsLoading(true);
    else setIsFetching(true);
    try {
      const loaded = await getPortfolio();
      portfolioCache = loaded;
      setPortfolio(loaded);
      setError(null);
    } catch (failure) {
      if (foreground || !hadCache) setError(errorText(failure, "Failed to load portfolio"));
    } finally {
      setIsLoading(false);
      setIsFetching(false);
    }
  }, []);

  useEffect(() => {
    void load(portfolioCache === null).finally(() => firstLoad.current?.done());
  }, [load]);

  const refresh = useCallback(() => load(true), [load]);

  const patchCache = useCallback((fields: Partial<Portfolio>) => {
    if (!portfolioCache) return;
    portfolioCache = { ...portfolioCache, ...fields };
    setPortfolio(portfolioCache);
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
