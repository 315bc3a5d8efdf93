import { useEffect, useRef } from "react";

/** Runs the handler on each window event of this name while mounted. */
export function useWindowEvent(name: string, handler: () => void): void {
  const latest = useRef(handler);
  latest.current = handler;
  useEffect(() => {
    const run = () => latest.current();
    window.addEventListener(name, run);
    return () => window.removeEventListener(name, run);
  }, [name]);
}
