// One busy flag per action, so a second start of the same action does nothing.
import { useCallback, useRef, useState } from "react";

export function useBusy<K extends string>() {
  const [busy, setBusy] = useState<Partial<Record<K, boolean>>>({});
  const running = useRef(new Set<K>());
  const run = useCallback(async <T>(key: K, task: () => Promise<T>): Promise<T | undefined> => {
    if (running.current.has(key)) return undefined;
    running.current.add(key);
    setBusy((now) => ({ ...now, [key]: true }));
    try {
      return await task();
    } finally {
      running.current.delete(key);
      setBusy((now) => ({ ...now, [key]: false }));
    }
  }, []);
  return { busy, run };
}
