// Loads the studio's availability on mount; a failed load keeps the last record.
import { useCallback, useEffect, useRef, useState } from "react";
import { getAvailability, type Availability } from "../../lib";
import { errorText } from "../../ui";

export interface AvailabilityState {
  availability: Availability | null;
  isLoading: boolean;
  error: string | null;
  refresh: () => Promise<void>;
}

export function useAvailability(): AvailabilityState {
  const [availability, setAvailability] = useState<Availability | null>(null);
  const [isLoading, setLoading] = useState(true);
  const [error, setError] = useState<string | null>(null);
  const live = useRef(true);

  const refresh = useCallback(async () => {
    setLoading(true);
    setError(null);
    try {
      const loaded = await getAvailability();
      if (live.current) setAvailability(loaded);
    } catch (failure) {
      if (live.current) setError(errorText(failure) || "Could not load availability");
    } finally {
      if (live.current) setLoading(false);
    }
  }, []);

  useEffect(() => {
    live.current = true;
    void refresh();
    return () => {
      live.current = false;
    };
  }, [refresh]);

  return { availability, isLoading, error, refresh };
}
