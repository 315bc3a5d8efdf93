// Performance marks for the Home benchmark: when the page opened, and when it was first on
// screen with every cached or answered section in place.
import { useEffect, useState } from "react";
import { afterNextPaint } from "../../ui";

export const HOME_OPENED_MARK = "nobra:home-opened";
export const HOME_COMPLETE_MARK = "nobra:home-complete";

export function useHomePaintedMark(complete: boolean): void {
  useState(() => performance.mark(HOME_OPENED_MARK));
  const [marked, setMarked] = useState(false);
  useEffect(() => {
    if (!complete || marked) return;
    return afterNextPaint(() => {
      performance.mark(HOME_COMPLETE_MARK);
      setMarked(true);
    });
  }, [complete, marked]);
}
