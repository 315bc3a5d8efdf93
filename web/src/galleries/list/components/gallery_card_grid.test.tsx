import { act, render } from "@testing-library/react";
import { memo } from "react";
import { GalleryCardGrid } from "./gallery_card_grid";

const ITEMS = Array.from({ length: 12 }, (_, i) => `g${i}`);

describe("GalleryCardGrid", () => {
  afterEach(() => vi.restoreAllMocks());

  it("draws each card once when the list is opened again at a known width", () => {
    vi.spyOn(HTMLElement.prototype, "clientWidth", "get").mockReturnValue(1200);
    let drawn = 0;
    const Card = memo(function Card({ id }: { id: string }) {
      drawn += 1;
      return <span data-testid="card">{id}</span>;
    });
    const grid = () => <GalleryCardGrid items={ITEMS} renderCard={(id) => <Card id={id} />} />;

    // The first opening learns the width; the cards then move into their real rows.
    const first = render(grid());
    expect(first.getAllByTestId("card")).toHaveLength(ITEMS.length);
    first.unmount();

    drawn = 0;
    const again = render(grid());
    expect(again.getAllByTestId("card")).toHaveLength(ITEMS.length);
    expect(drawn).toBe(ITEMS.length);
  });

  it("draws only the rows in view until the list settles, the rest after it", () => {
    vi.useFakeTimers();
    try {
      vi.spyOn(HTMLElement.prototype, "clientWidth", "get").mockReturnValue(1200);
      const many = (prefix: string) => Array.from({ length: 400 }, (_, i) => `${prefix}${i}`);
      const grid = (items: string[]) => (
        <GalleryCardGrid items={items} renderCard={(id) => <i>{id}</i>} />
      );
      const drawn = () => document.querySelectorAll("i").length;

      const view = render(grid(many("a")));
      const inView = drawn();
      expect(inView).toBeGreaterThan(0);
      expect(inView).toBeLessThanOrEqual(25);
      act(() => void vi.advanceTimersByTime(200));
      expect(drawn()).toBeGreaterThan(inView * 3);

      // A keystroke's new list is drawn at once only where it shows.
      view.rerender(grid(many("b")));
      expect(drawn()).toBe(inView);
      view.rerender(grid(many("c")));
      act(() => void vi.advanceTimersByTime(100));
      expect(drawn()).toBe(inView);
      act(() => void vi.advanceTimersByTime(100));
      expect(drawn()).toBeGreaterThan(inView * 3);
    } finally {
      vi.useRealTimers();
    }
  });

  it("rewrites the cards in place when other items come to the top", () => {
    vi.spyOn(HTMLElement.prototype, "clientWidth", "get").mockReturnValue(1200);
    const grid = (items: string[]) => (
      <GalleryCardGrid items={items} renderCard={(id) => <i data-testid="card">{id}</i>} />
    );
    const view = render(grid(["a1", "a2", "a3"]));
    const before = view.getAllByTestId("card");
    view.rerender(grid(["b1", "b2"]));
    const after = view.getAllByTestId("card");
    expect(after.map((card) => card.textContent)).toEqual(["b1", "b2"]);
    expect(after.every((card, i) => card === before[i])).toBe(true);
  });
});
