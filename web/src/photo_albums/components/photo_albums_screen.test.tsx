import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import type { AlbumSummary } from "../../lib";
import { jsonResponse } from "../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../lib/testing/signed_in";
import { ToastProvider } from "../../ui";
import { useOnBulkDeleteFinished } from "../hooks/use_bulk_delete";
import { PhotoAlbumsScreen } from "./photo_albums_screen";

const later = <T,>(value: T, ms = 15) => new Promise<T>((r) => setTimeout(() => r(value), ms));

const summary = (id: string, label: string): AlbumSummary =>
  ({
    album_id: id,
    booking_id: `b-${id}`,
    booking_name: "Okafor wedding",
    client_name: "Ada",
    source_label: label,
    album_size: { width_in: 12, height_in: 12 },
    published: false,
    updated_at: "2026-03-05T12:00:00Z",
  }) as AlbumSummary;

const shelf = [summary("a1", "Church"), summary("a2", "Party"), summary("a3", "Portraits")];

let signedIn: SignedIn;
beforeEach(async () => {
  signedIn = await signInForTest();
  signedIn.service.on("GET", "/albums", () =>
    later(jsonResponse(200, { albums: shelf, total: 3, has_more: false })),
  );
});
afterEach(() => signedIn.restore());

/** The frame's part: it shows the summary of a finished bulk delete. */
function FrameSummary({ seen }: { seen: string[] }) {
  useOnBulkDeleteFinished((text) => seen.push(text));
  return null;
}

function renderScreen() {
  const summaries: string[] = [];
  render(
    <ToastProvider>
      <FrameSummary seen={summaries} />
      <PhotoAlbumsScreen
        onOpenAlbum={vi.fn()}
        bookings={[]}
        bookingsLoading={false}
        sharedBookings={[]}
        initialCreateConfig={null}
        onInitialCreateConfigConsumed={vi.fn()}
      />
    </ToastProvider>,
  );
  return summaries;
}

const cardTitles = () =>
  within(screen.getByTestId("album-library"))
    .getAllByTestId("album-card")
    .map((card) => card.querySelector(".text-\\[14px\\]")?.textContent);

describe("deleting several photobooks from the library", () => {
  it("deletes the selected ones after asking, keeps a refused one, and reports both", async () => {
    let answerRefused = () => {};
    signedIn.service.on("DELETE", "/bookings/b-a1/albums/a1", () =>
      later(new Response(null, { status: 204 })),
    );
    signedIn.service.on(
      "DELETE",
      "/bookings/b-a3/albums/a3",
      () =>
        new Promise<Response>((resolve) => {
          answerRefused = () => resolve(jsonResponse(409, { message: "Album is printing" }));
        }),
    );
    const summaries = renderScreen();
    await screen.findByText("Church");
    const select = screen.getByRole("button", { name: "Select" });
    await waitFor(() => expect(select).toBeEnabled());
    fireEvent.click(select);

    const bar = screen.getByTestId("album-selection-bar");
    expect(within(bar).getByRole("button", { name: "Delete" })).toBeDisabled();
    fireEvent.click(screen.getByRole("button", { name: /Church/, pressed: false }));
    fireEvent.click(screen.getByRole("button", { name: /Portraits/, pressed: false }));
    expect(within(bar).getByText("2 selected")).toBeInTheDocument();
    // In selection mode a card selects instead of offering its own delete.
    expect(screen.queryByRole("button", { name: "Delete Church" })).toBeNull();

    fireEvent.click(within(bar).getByRole("button", { name: "Delete" }));
    const dialog = await screen.findByRole("dialog", { name: "Delete 2 photobooks?" });
    expect(dialog).toHaveTextContent(
      "Delete the 2 photobooks you selected? This can't be undone. The original photos won't be affected.",
    );
    fireEvent.click(within(dialog).getByRole("button", { name: "Delete" }));

    await waitFor(() =>
      expect(screen.getByRole("status")).toHaveTextContent("Deleting photobooks… 1 of 2"),
    );
    // While one runs, no second bulk delete can start.
    expect(screen.getByRole("button", { name: "Select" })).toBeDisabled();
    answerRefused();
    await waitFor(() =>
      expect(summaries).toEqual(["Deleted 1 photobook · 1 could not be deleted"]),
    );
    expect(screen.queryByRole("status")).toBeNull();
    expect(cardTitles()).toEqual(["Party", "Portraits"]);
    expect(screen.getByTestId("album-count")).toHaveTextContent("2 photobooks");
    expect(signedIn.service.count("DELETE", "/bookings/b-a2/albums/a2")).toBe(0);
  });

  it("leaves selection mode without deleting anything on Cancel", async () => {
    renderScreen();
    await screen.findByText("Church");
    fireEvent.click(screen.getByRole("button", { name: "Select" }));
    fireEvent.click(screen.getByRole("button", { name: /Party/, pressed: false }));
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    expect(screen.queryByTestId("album-selection-bar")).toBeNull();
    expect(screen.getByRole("button", { name: "Delete Party" })).toBeInTheDocument();
    expect(signedIn.service.requests.filter((r) => r.method === "DELETE")).toEqual([]);
  });
});

describe("the library", () => {
  it("keeps an album and its dialog when the service refuses to delete it", async () => {
    signedIn.service.on("DELETE", "/bookings/b-a2/albums/a2", () =>
      later(jsonResponse(500, { message: "Storage is down" })),
    );
    renderScreen();
    fireEvent.click(await screen.findByRole("button", { name: "Delete Party" }));
    const dialog = await screen.findByRole("dialog", { name: "Delete photobook?" });
    fireEvent.click(within(dialog).getByRole("button", { name: "Delete" }));
    expect(await screen.findByText("Storage is down")).toBeInTheDocument();
    expect(screen.getByRole("dialog", { name: "Delete photobook?" })).toBeInTheDocument();
    expect(cardTitles()).toEqual(["Church", "Party", "Portraits"]);
  });

  it("shows the empty state once the last album on the page is deleted", async () => {
    signedIn.service.on("GET", "/albums", () =>
      later(jsonResponse(200, { albums: [summary("a1", "Church")], total: 1, has_more: false })),
    );
    signedIn.service.on("DELETE", "/bookings/b-a1/albums/a1", () =>
      later(new Response(null, { status: 204 })),
    );
    renderScreen();
    fireEvent.click(await screen.findByRole("button", { name: "Delete Church" }));
    const dialog = await screen.findByRole("dialog", { name: "Delete photobook?" });
    fireEvent.click(within(dialog).getByRole("button", { name: "Delete" }));
    expect(await screen.findByText("No photobooks yet")).toBeInTheDocument();
    expect(screen.getByTestId("album-count")).toHaveTextContent("0 photobooks");
  });
});

describe("the setup tour", () => {
  afterEach(() => vi.useRealTimers());

  /** Lets the tour's frames and timers run for that long. */
  const pass = (ms: number) => act(async () => void vi.advanceTimersByTime(ms));
  const openGuide = async () => {
    await screen.findByText("Church");
    vi.useFakeTimers({
      toFake: [
        "setTimeout",
        "clearTimeout",
        "requestAnimationFrame",
        "cancelAnimationFrame",
        "performance",
      ],
    });
    fireEvent.click(screen.getByRole("button", { name: "Guide" }));
    fireEvent.click(screen.getByRole("button", { name: "Let's go" }));
    return screen.getByRole("dialog", { name: "Guide: Start a new photobook" });
  };

  it("says a step's spot is not showing only after 8 seconds of waiting for it", async () => {
    renderScreen();
    const card = await openGuide();
    await pass(7_900);
    expect(card).toHaveTextContent("One moment — waiting for this screen to open…");
    await pass(200);
    expect(card).toHaveTextContent(
      "This part of the screen isn't showing right now. Press Next to carry on.",
    );
  });

  it("moves on a quarter of a second after its spot is clicked", async () => {
    renderScreen();
    const create = screen.getByRole("button", { name: "Create photobook" });
    vi.spyOn(create, "getBoundingClientRect").mockReturnValue(new DOMRect(600, 20, 140, 32));
    // The page's layout engine here has no scrolling.
    create.scrollIntoView = vi.fn();
    await openGuide();
    await pass(50);
    fireEvent.click(create);
    await pass(240);
    expect(screen.getByRole("dialog", { name: "Guide: Start a new photobook" })).toBeVisible();
    await pass(20);
    expect(screen.getByRole("dialog", { name: "Guide: Pick the booking" })).toHaveTextContent(
      "Step 3 of 15",
    );
  });
});
