// Whether an element has come near its scrolling list yet: a long tray asks for the thumbnails
// it shows, not for all of them at once (they share the connections the album's saves use).
import { useEffect, useState, type RefObject } from "react";

export function useSeen(element: RefObject<Element | null>, margin = "200px"): boolean {
  const [seen, setSeen] = useState(() => typeof IntersectionObserver === "undefined");
  useEffect(() => {
    const target = element.current;
    if (seen || !target) return;
    const observer = new IntersectionObserver(
      (entries) => {
        if (entries.some((entry) => entry.isIntersecting)) setSeen(true);
      },
      { rootMargin: margin },
    );
    observer.observe(target);
    return () => observer.disconnect();
  }, [element, margin, seen]);
  return seen;
}
