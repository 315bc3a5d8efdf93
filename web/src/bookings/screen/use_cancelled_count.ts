// How many of the user's own bookings are cancelled, for the Cancelled tab's count: the cached
// list at once, then the service's, again each time `reloadToken` changes.
import { useEffect, useState } from "react";
import { fetchBookingGroup, peekBookingGroup } from "../../lib";
import { ownCancelledCount } from "./screen_texts";

export function useCancelledCount(enabled: boolean, reloadToken: number): number | null {
  const [count, setCount] = useState<number | null>(() => {
    const cached = peekBookingGroup("cancelled");
    return cached && enabled ? ownCancelledCount(cached) : null;
  });
  useEffect(() => {
    if (!enabled) return;
    let live = true;
    fetchBookingGroup("cancelled", 100).then(
      (list) => {
        if (live) setCount(ownCancelledCount(list));
      },
      () => {},
    );
    return () => {
      live = false;
    };
  }, [reloadToken, enabled]);
  return count;
}
