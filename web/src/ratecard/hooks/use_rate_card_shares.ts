// The studio's rate-card links, loaded once on mount; a failed load keeps the last list.
import { useCallback, useEffect, useState } from "react";
import { listRateCardShares, type RateCardShare } from "../../lib";
import { errorText } from "../../ui";

export interface RateCardSharesApi {
  shares: RateCardShare[];
  isLoading: boolean;
  error: string | null;
  refresh: () => Promise<void>;
}

export function useRateCardShares(): RateCardSharesApi {
  const [shares, setShares] = useState<RateCardShare[]>([]);
  const [isLoading, setIsLoading] = useState(true);
  const [error, setError] = useState<string | null>(null);
  const refresh = useCallback(async () => {
    setIsLoading(true);
    setError(null);
    try {
      setShares(await listRateCardShares());
    } catch (failure) {
      setError(errorText(failure, "Could not load rate card links"));
    } finally {
      setIsLoading(false);
    }
  }, []);
  useEffect(() => {
    void refresh();
  }, [refresh]);
  return { shares, isLoading, error, refresh };
}
