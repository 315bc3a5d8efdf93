// Tiles that change places slide there: each keyed element starts where it was drawn last time
// and moves to its new place over `durationMs`.
import { useLayoutEffect, useRef, type RefObject } from "react";

export function useSlideIntoPlace(
  container: RefObject<HTMLElement | null>,
  orderKey: string,
  durationMs = 180,
) {
  const last = useRef(new Map<string, DOMRect>());
  useLayoutEffect(() => {
    const elements = container.current?.querySelectorAll<HTMLElement>("[data-slide-id]") ?? [];
    const next = new Map<string, DOMRect>();
    for (const element of elements) {
      const id = element.dataset.slideId!;
      const rect = element.getBoundingClientRect();
      next.set(id, rect);
      const before = last.current.get(id);
      if (!before) continue;
      const dx = before.left - rect.left;
      const dy = before.top - rect.top;
      if (!dx && !dy) continue;
      element.animate(
        [{ transform: `translate(${dx}px, ${dy}px)` }, { transform: "translate(0, 0)" }],
        { duration: durationMs, easing: "ease-out" },
      );
    }
    last.current = next;
  }, [container, orderKey, durationMs]);
}
