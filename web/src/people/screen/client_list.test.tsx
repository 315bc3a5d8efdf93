import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import type { Client } from "../../lib";
import { CLIENT_LIST_DRAWN_MEASURE, ClientList } from "./client_list";

const CLIENTS: Client[] = Array.from({ length: 200 }, (_, i) => ({
  _id: `c${i}`,
  name: `Client ${i}`,
  email: `client${i}@studio.test`,
}));
// 600 px of list: 10 rows of 60 px in view, 8 more each side drawn ahead.
const VIEW_HEIGHT = 600;

const shownNames = () => screen.getAllByTestId("client-name").map((name) => name.textContent);

/** The rows drawn by each draw of the list, from the measures it leaves. */
function watchDraws() {
  const draws: number[] = [];
  const measure = performance.measure.bind(performance);
  vi.spyOn(performance, "measure").mockImplementation((name, options) => {
    if (name === CLIENT_LIST_DRAWN_MEASURE && typeof options === "object") {
      draws.push((options.detail as { rows: number }).rows);
    }
    return measure(name, options);
  });
  const sum = (rows: number[]) => rows.reduce((total, n) => total + n, 0);
  return { draws, take: () => draws.splice(0), takeRows: () => sum(draws.splice(0)) };
}

describe("ClientList", () => {
  beforeEach(() => {
    vi.spyOn(HTMLElement.prototype, "clientHeight", "get").mockReturnValue(VIEW_HEIGHT);
    vi.spyOn(HTMLElement.prototype, "clientWidth", "get").mockReturnValue(800);
  });
  afterEach(() => vi.restoreAllMocks());

  it("draws only the rows new to the page when it scrolls", async () => {
    const draws = watchDraws();
    const onOpen = vi.fn();
    render(<ClientList clients={CLIENTS} onOpen={onOpen} />);
    let shown = shownNames();
    expect(shown).toHaveLength(18);
    // The first draw has no scroller to measure yet; the rows in view are drawn once.
    expect(draws.takeRows()).toBe(18);

    const list = screen.getByTestId("client-list");
    for (const [top, first, last] of [
      [300, 0, 22],
      [900, 7, 32],
      [960, 8, 33],
      [2400, 32, 57],
    ] as const) {
      act(() => {
        list.scrollTop = top;
        fireEvent.scroll(list);
      });
      const names = shownNames();
      expect([names[0], names.at(-1)]).toEqual([`Client ${first}`, `Client ${last}`]);
      const added = names.filter((name) => !shown.includes(name)).length;
      // Each draw of the list is measured, and only the added rows are drawn in them.
      const rows = draws.take();
      expect(rows.length).toBeGreaterThan(0);
      expect(rows.reduce((sum, n) => sum + n, 0)).toBe(added);
      expect(added).toBeGreaterThan(0);
      shown = names;
    }

    // The scroll ends: the list draws again, but none of its rows.
    await waitFor(() => expect(draws.draws.length).toBeGreaterThan(0));
    expect(draws.takeRows()).toBe(0);

    fireEvent.click(screen.getByText("Client 40").closest('[data-testid="client-row"]')!);
    expect(onOpen).toHaveBeenCalledWith(CLIENTS[40]);
  });
});
