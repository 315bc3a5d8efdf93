import { fireEvent, render, screen, within } from "@testing-library/react";
import { ToastProvider } from "../../../ui";
import { event, group } from "../../lib/testing";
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

function renderScreen(patch: Partial<GalleriesScreenProps> = {}) {
  const props: GalleriesScreenProps = {
    groups: GROUPS,
    hasMore: false,
    query: "",
    setQuery: vi.fn(),
    isLoading: false,
    isFetching: false,
    isLoadingMore: false,
    error: null,
    refresh: vi.fn(async () => undefined),
    loadMore: vi.fn(),
    onSelect: vi.fn(),
    isEventUnviewed: (_id, status) => status === "new",
    ...patch,
  };
  render(
    <ToastProvider>
      <GalleriesScreen {...props} />
    </ToastProvider>,
  );
  return props;
}

const cards = () => screen.queryAllByTestId("gallery-card");

describe("GalleriesScreen", () => {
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
});
