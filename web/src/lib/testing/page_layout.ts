// The test page has no layout: these give it the little that lists and grids measure.
import { vi } from "vitest";

/** Every box reports a size, so virtual lists render their rows. */
export function giveBoxesASize() {
  const rect = { x: 0, y: 0, top: 0, left: 0, right: 320, bottom: 900, width: 320, height: 900 };
  vi.spyOn(HTMLElement.prototype, "getBoundingClientRect").mockReturnValue({
    ...rect,
    toJSON: () => rect,
  });
  vi.spyOn(HTMLElement.prototype, "offsetHeight", "get").mockReturnValue(120);
  vi.spyOn(HTMLElement.prototype, "offsetWidth", "get").mockReturnValue(320);
  vi.spyOn(Element.prototype, "clientHeight", "get").mockReturnValue(900);
  vi.spyOn(Element.prototype, "clientWidth", "get").mockReturnValue(320);
}

/** A size observer that never reports: components keep their first measure. */
export function stubResizeObserver() {
  vi.stubGlobal(
    "ResizeObserver",
    class {
      observe() {}
      unobserve() {}
      disconnect() {}
    },
  );
}
