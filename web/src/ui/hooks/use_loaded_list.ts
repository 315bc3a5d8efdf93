// A list read on mount and on `refresh`; a failed read keeps the last list and says why.
import { useCallback, useEffect, useState } from "react";
import { errorText } from "../lib/error_text";

export interface LoadedList<T> {
  list: T[];
  isLoading: boolean;
  error: string | null;
  refresh(): Promise<void>;
}

export function useLoadedList<T>(load: () => Promise<T[]>, failureText: string): LoadedList<T> {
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
