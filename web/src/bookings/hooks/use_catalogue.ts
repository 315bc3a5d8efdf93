// The studio's services and add-ons, read fresh on mount; a failed load keeps the last list.
import { useCallback, useEffect, useState } from "react";
import { listAddOns, listServices, type AddOn, type Service } from "../../lib";
import { errorText } from "../../ui";

interface LoadedList<T> {
  list: T[];
  isLoading: boolean;
  error: string | null;
  refresh(): Promise<void>;
}

function useLoadedList<T>(load: () => Promise<T[]>, failureText: string): LoadedList<T> {
  const [list, setList] = useState<T[]>([]);
  const [isLoading, setIsLoading] = useState(true);
  const [error, setError] = useState<string | null>(null);
  const refresh = useCallback(async () => {
    setIsLoading(true);
    setError(null);
    try {
      setList(await load());
    } catch (failure) {
      setError(errorText(failure, failureText));
    } finally {
      setIsLoading(false);
    }
  }, [load, failureText]);
  useEffect(() => {
    void refresh();
  }, [refresh]);
  return { list, isLoading, error, refresh };
}

export function useServices(): {
  services: Service[];
  isLoading: boolean;
  error: string | null;
  refresh(): Promise<void>;
} {
  const { list, ...rest } = useLoadedList(listServices, "Failed to load services");
  return { services: list, ...rest };
}

export function useAddOns(): {
  addOns: AddOn[];
  isLoading: boolean;
  error: string | null;
  refresh(): Promise<void>;
} {
  const { list, ...rest } = useLoadedList(listAddOns, "Failed to load add-ons");
  return { addOns: list, ...rest };
}
