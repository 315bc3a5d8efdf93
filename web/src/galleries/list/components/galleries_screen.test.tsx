import { fireEvent, render, screen, within } from "@testing-library/react";
import { ToastProvider } from "../../../ui";
import { event, group } from "../../lib/testing";
import { LIST_DRAWN_MEASURE } from "../lib/list_draws";
import { GalleriesScreen, type GalleriesScreenProps } from "./galleries_screen";

const GROUPS = [
  group("w", [event("Ceremony", "2026-12-01T00:00:00Z", { status: "delivered" })], {
    client_name: "ines duarte",
    name: "wedding",
  }),
  group("p", [event("Park", "2026-12-02T00:00:00Z", { status: "new", selection_locked: true })], {
    client_name: "Sam Whitfield",
    name: "Family",
  }),
  group("s", [event("Vows", "2026-12-03T00:00:00Z", { status: "pending" })], {
    client_name: "Rui",
    name: "Elopement",
    is_shared: true,
    owner_name: "cleo marsh",
  }),
];

function screenProps(patch: Partial<GalleriesScreenProps> = {}): GalleriesScreenProps {
  return {
    groups: GROUPS,
    hasMore: false,
    query: "",
    setQuery: vi.fn(),
    isLoading: false,
    isFetching: false,
    isLoadingMore: false,
    error: null,
    refresh: vi.fn(async () => null),
    loadMore: vi.fn(),
    onSelect: vi.fn(),
    isEventUnviewed: (_id, status) => status === "new",
    ...patch,
  };
}

function renderScreen(patch: Partial<GalleriesScreenProps> = {}) {
  const props = screenProps(patch);
  render(
    <ToastProvider>
      <GalleriesScreen {...props} />
    </ToastProvider>,
  );
  return props;
}

const cards = () => screen.queryAllByTestId("gallery-card");

describe("GalleriesScreen", () => {
  it.each([
    ["the list is fresh", null, "Gallery refreshed"],
    ["the reload failed", "Service down", "Service down"],
  ])("tells what the refresh did when %s", async (_case, failure, toast) => {
    renderScreen({ refresh: vi.fn(async () => failure) });
    fireEvent.click(screen.getByRole("button", { name: "Refresh gallery list" }));
    expect(await screen.findByText(toast)).toBeTruthy();
    if (failure) expect(screen.queryByText("Gallery refreshed")).toBeNull();
  });

  it("shows the own galleries as cards with their badges and opens the primary gallery", () => {
    const props = renderScreen();
    expect(cards()).toHaveLength(2);
    expect(screen.getByTestId("gallery-summary").textContent).toBe("2 galleries");
    const sam = cards()[0];
    expect(within(sam).getByText("Sam Whitfield")).toBeTruthy();
    expect(within(sam).getByLabelText("Selection locked")).toBeTruthy();
    expect(within(sam).getByLabelText("New activity")).toBeTruthy();
    expect(within(cards()[1]).getByText("Ines Duarte")).toBeTruthy();
    fireEvent.click(sam);
    expect(props.onSelect).toHaveBeenCalledWith("Park", "p", { isShared: false, ownerName: null });
  });

  it("switches to the shared galleries with their owners", () => {
    renderScreen();
    fireEvent.click(screen.getByRole("tab", { name: "Shared with me" }));
    expect(cards()).toHaveLength(1);
    expect(screen.getByText("Shared by Cleo Marsh")).toBeTruthy();
    expect(screen.getByTitle("Shared with you · Cleo Marsh")).toBeTruthy();
  });

  it("narrows by status, says what it found, and offers to clear", () => {
    renderScreen();
    fireEvent.click(screen.getByRole("tab", { name: /^Delivered/ }));
    expect(cards()).toHaveLength(1);
    expect(screen.getByTestId("gallery-summary").textContent).toBe("1 found");
    fireEvent.click(screen.getByRole("button", { name: "Clear" }));
    expect(cards()).toHaveLength(2);
  });

  it.each<[string, Partial<GalleriesScreenProps>, string]>([
    ["a search finding nothing", { query: "zzz" }, "No matching galleries"],
    ["no galleries at all", { groups: [] }, "No galleries yet"],
    ["a failed first load", { groups: [], error: "Service down" }, "Failed to load"],
  ])("shows the state for %s", (_, patch, title) => {
    renderScreen(patch);
    expect(screen.getByText(title)).toBeTruthy();
  });

  it("shows placeholders while the first page loads and the toolbar waits", () => {
    renderScreen({ groups: [], isLoading: true });
    expect(screen.getByTestId("gallery-placeholders").children).toHaveLength(6);
    expect((screen.getByLabelText("Search galleries") as HTMLInputElement).disabled).toBe(true);
  });

  describe("with hundreds of groups", () => {
    const MANY = Array.from({ length: 400 }, (_, i) =>
      group(
        `b${i}`,
        [
          event(`older ${i}`, "2026-01-01T00:00:00Z"),
          event(`newer ${i}`, `2026-02-${String((i % 28) + 1).padStart(2, "0")}T00:00:00Z`),
        ],
        { client_name: `client ${i}` },
      ),
    );
    /** The cards drawn and built by the list's draws since the last call. */
    let draws: { cards: number; built: number }[] = [];
    beforeEach(() => {
      draws = [];
      vi.spyOn(HTMLElement.prototype, "clientWidth", "get").mockReturnValue(1200);
      const measure = performance.measure.bind(performance);
      vi.spyOn(performance, "measure").mockImplementation((name, options) => {
        if (name === LIST_DRAWN_MEASURE && typeof options === "object") draws.push(options.detail);
        return measure(name, options);
      });
    });
    afterEach(() => vi.restoreAllMocks());
    const lastDraw = () => {
      const sum = draws.reduce((a, b) => ({ cards: a.cards + b.cards, built: a.built + b.built }), {
        cards: 0,
        built: 0,
      });
      draws = [];
      return sum;
    };
    const isEventUnviewed = () => false;
    const view = (patch: Partial<GalleriesScreenProps>) => (
      <ToastProvider>
        <GalleriesScreen {...screenProps({ groups: MANY, isEventUnviewed, ...patch })} />
      </ToastProvider>
    );

    it("builds no card again on a keystroke, and draws none on a refresh", () => {
      const { rerender } = render(view({}));
      expect(cards().length).toBeGreaterThan(0);
      lastDraw();

      // The list answers again while it refreshes: nothing it shows changed.
      rerender(view({ isFetching: true }));
      expect(lastDraw()).toEqual({ cards: 0, built: 0 });

      // A search keeps the cards of the groups it found before.
      rerender(view({ query: "client 1" }));
      expect(cards().length).toBeGreaterThan(0);
      rerender(view({ query: "client 12" }));
      expect(cards().every((card) => card.textContent?.includes("Client 12"))).toBe(true);
      lastDraw();
      rerender(view({ query: "client 1" }));
      expect(cards().length).toBeGreaterThan(0);
      expect(lastDraw().built).toBe(0);
      rerender(view({ query: "" }));
      lastDraw();
      rerender(view({ query: "client 1" }));
      expect(lastDraw().built).toBe(0);
    });
  });
});
