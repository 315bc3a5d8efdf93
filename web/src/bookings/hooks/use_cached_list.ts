// A service list kept in the window's cache: a cached list shows at once and is refreshed in the
// background; without one the list loads in the foreground. A failed background refresh of a
// cached list stays silent.
import { useCallback, useEffect, useRef, useState } from "react";
import { errorText } from "../../ui";

export interface CachedListSource<T> {
  /** The cached list for the current argument, if any. */
  peek(): T[] | undefined;
  fetch(): Promise<T[]>;
  set(list: T[]): void;
}

export interface CachedListState<T> {
  list: T[];
  isLoading: boolean;
  isFetching: boolean;
  error: string | null;
  refresh(): Promise<void>;
}

/**
 * `key` names the argument (an empty key: nothing to load); `source` reads and writes the cache
 * for that argument.
 */
export function useCachedList<T>(
  key: string,
  source: CachedListSource<T>,
  failureText: string,
  options: { emptyOnSwitch?: boolean } = {},
): CachedListState<T> {
  const emptyOnSwitch = options.emptyOnSwitch === true;
  const enabled = key !== "";
  const [list, setList] = useState<T[]>(() => (enabled ? (source.peek() ?? []) : []));
  const [isLoading, setIsLoading] = useState(() => enabled && source.peek() === undefined);
  const [isFetching, setIsFetching] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const sourceRef = useRef(source);
  sourceRef.current = source;
  const keyRef = useRef(key);
  keyRef.current = key;

  const load = useCallback(
    async (foreground: boolean) => {
      const current = sourceRef.current;
      const loadKey = keyRef.current;
      const cached = current.peek() !== undefined;
      setError(null);
      if (foreground && !cached) setIsLoading(true);
      else setIsFetching(true);
      try {
        const answer = await current.fetch();
        current.set(answer);
        if (keyRef.current === loadKey) setList(answer);
      } catch (failure) {
        if (keyRef.current === loadKey && (foreground || !cached)) {
          setError(errorText(failure, failureText));
        }
      } finally {
        if (keyRef.current === loadKey) {
          setIsLoading(false);
          setIsFetching(false);
        }
      }
    },
    [failureText],
  );

  useEffect(() => {
    if (!enabled) {
      setList([]);
      setIsLoading(false);
      setIsFetching(false);
      return;
    }
    const cached = sourceRef.current.peek();
    if (cached !== undefined) {
      setList(cached);
      void load(false);
    } else {
      if (emptyOnSwitch) setList([]);
      void load(true);
    }
  }, [key, enabled, emptyOnSwitch, load]);

  const refresh = useCallback(() => load(true), [load]);
  return { list, isLoading, isFetching, error, refresh };
}
