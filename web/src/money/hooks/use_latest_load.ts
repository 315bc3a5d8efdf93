import { useCallback, useEffect, useRef } from "react";

/**
 * Guards loads against late answers: `begin` returns a check that is true only while this load
 * is still the newest and the component is mounted.
 */
export function useLatestLoad(): () => () => boolean {
  const seq = useRef(0);
  const mounted = useRef(true);
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);
  return useCallback(() => {
    const mine = ++seq.current;
    return () => mounted.current && mine === seq.current;
  }, []);
}
