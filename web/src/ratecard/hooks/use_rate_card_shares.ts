// The studio's rate-card links, loaded once on mount; a failed load keeps the last list.
import { listRateCardShares, type RateCardShare } from "../../lib";
import { useLoadedList } from "../../ui";

export interface RateCardSharesApi {
  shares: RateCardShare[];
  isLoading: boolean;
  error: string | null;
  refresh: () => Promise<void>;
}

export function useRateCardShares(): RateCardSharesApi {
  const { list, ...rest } = useLoadedList(listRateCardShares, "Could not load rate card links");
  return { shares: list, ...rest };
}
