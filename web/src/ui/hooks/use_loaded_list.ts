// A list read on mount and on `refresh`; a failed read keeps the last list and says why.
import { useCallback, useEffect, useRef, useState } from "react";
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
  // An answer that arrives after the list has gone from the screen is dropped.
  const mounted = useRef(true);
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);
  const refresh = useCallback(async () => {
    setIsLoading(true);
    setError(null);
    let loaded: T[] | null = null;
    let failed: string | null = null;
    try {
      loaded = await load();
    } catch (failure) {
      failed = errorText(failure, failureText);
    }
    if (!mounted.current) return;
    if (loaded) setList(loaded);
    setError(failed);
    setIsLoading(false);
  }, [load, failureText]);
  useEffect(() => {
    void refresh();
  }, [refresh]);
  return { list, isLoading, error, refresh };
}
