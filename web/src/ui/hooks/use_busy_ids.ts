// Which rows of a list have an action in flight. Each row keeps its own flag, so one row's
// request ending never re-enables another row that is still waiting.
import { useCallback, useState } from "react";

export interface BusyIds {
  isBusy: (id: string) => boolean;
  /** Marks the row busy while the action runs, whatever its outcome. */
  runFor: <T>(id: string, action: () => Promise<T>) => Promise<T>;
}

export function useBusyIds(): BusyIds {
  const [ids, setIds] = useState<ReadonlySet<string>>(() => new Set());
  const runFor = useCallback(async <T>(id: string, action: () => Promise<T>) => {
    setIds((current) => new Set(current).add(id));
    try {
      return await action();
    } finally {
      setIds((current) => {
        const next = new Set(current);
        next.delete(id);
        return next;
      });
    }
  }, []);
  const isBusy = useCallback((id: string) => ids.has(id), [ids]);
  return { isBusy, runFor };
}
