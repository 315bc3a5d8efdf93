import { render } from "@testing-library/react";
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
    const grid = () => (
      <GalleryCardGrid items={ITEMS} keyOf={(id) => id} renderCard={(id) => <Card id={id} />} />
    );

    // The first opening learns the width; the cards then move into their real rows.
    const first = render(grid());
    expect(first.getAllByTestId("card")).toHaveLength(ITEMS.length);
    first.unmount();

    drawn = 0;
    const again = render(grid());
    expect(again.getAllByTestId("card")).toHaveLength(ITEMS.length);
    expect(drawn).toBe(ITEMS.length);
  });
});
