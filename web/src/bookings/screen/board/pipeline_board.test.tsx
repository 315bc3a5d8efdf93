import { act, configure, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { clearQueryCache, setBookingGroup, type Booking } from "../../../lib";
import { jsonResponse } from "../../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../../lib/testing/signed_in";
import { ToastProvider } from "../../../ui";
import { PipelineBoard } from "./pipeline_board";
import { giveBoxesASize } from "../../../lib/testing/page_layout";

const upcoming: Booking = {
  _id: "b-up",
  title: "Lena — Portraits",
  status: "active",
  eventDate: "2099-03-06",
};
const delivered: Booking = { _id: "b-del", title: "Maria — Wedding", status: "delivered" };

function cardOf(id: string): HTMLElement {
  return document.querySelector(`[data-booking-id="${id}"]`) as HTMLElement;
}

const columnIds = (group: string) =>
  Array.from(
    document.querySelectorAll(`[data-testid="pipeline-column-${group}"] [data-booking-id]`),
  ).map((card) => (card as HTMLElement).dataset.bookingId);

// A loaded machine answers the fake service slowly.
configure({ asyncUtilTimeout: 5000 });

describe("PipelineBoard", { timeout: 20_000 }, () => {
  let signedIn: SignedIn;
  let statusAnswer: () => Response;
  const changed = vi.fn();
  const selected = vi.fn();

  beforeEach(async () => {
    clearQueryCache();
    changed.mockReset();
    selected.mockReset();
    giveBoxesASize();
    signedIn = await signInForTest();
    const { service } = signedIn;
    service.on("GET", "/bookings", (request) => {
      const group = new URLSearchParams(request.path.split("?")[1]).get("group");
      return jsonResponse(
        200,
        group === "upcoming" ? [upcoming] : group === "delivered" ? [delivered] : [],
      );
    });
    service.on("GET", "/calendars", () => jsonResponse(200, { calendars: [] }));
    service.on("GET", "/bookings/b-up", () => jsonResponse(200, { ...upcoming, fresh: true }));
    statusAnswer = () =>
      jsonResponse(200, {
        status: "in_selection",
        booking: { ...upcoming, status: "in_selection" },
      });
    service.on("PATCH", "/bookings/b-up/status", () => statusAnswer());
  });
  afterEach(() => {
    signedIn.restore();
    vi.restoreAllMocks();
  });

  const renderBoard = () =>
    render(
      <ToastProvider>
        <PipelineBoard
          refreshToken={0}
          searchQuery=""
          onBookingsChanged={changed}
          onSelectBooking={selected}
        />
      </ToastProvider>,
    );

  async function chooseFromMenu(id: string, label: string) {
    fireEvent.click(within(cardOf(id)).getByRole("button", { name: "Booking actions" }));
    fireEvent.click(await screen.findByRole("menuitem", { name: label }));
  }

  it("lists the menu's moves in pipeline order and moves a card to its new column", async () => {
    renderBoard();
    await waitFor(() => expect(columnIds("upcoming")).toEqual(["b-up"]));
    fireEvent.click(within(cardOf("b-del")).getByRole("button", { name: "Booking actions" }));
    expect(screen.getAllByRole("menuitem").map((item) => item.textContent)).toEqual([
      "Move back to In progress",
      "Move back to Upcoming",
      "Cancel booking",
    ]);
    fireEvent.keyDown(window, { key: "Escape" });
    fireEvent.click(document.querySelector(".fixed.inset-0") as HTMLElement);

    await chooseFromMenu("b-up", "Mark shoot as done");
    expect(columnIds("in_progress")).toEqual(["b-up"]);
    await screen.findByText("Moved to In progress");
    expect(signedIn.service.requests.find((r) => r.method === "PATCH")?.body).toEqual({
      group: "in_progress",
    });
    expect(changed).toHaveBeenCalledTimes(1);
  });

  it("puts a refused move back and rings the card red for two seconds", async () => {
    statusAnswer = () => jsonResponse(409, { error: "Not now" });
    renderBoard();
    await waitFor(() => expect(columnIds("upcoming")).toEqual(["b-up"]));
    vi.useFakeTimers({ shouldAdvanceTime: true });
    try {
      await chooseFromMenu("b-up", "Mark as delivered");
      await screen.findByText("Not now");
      expect(columnIds("upcoming")).toEqual(["b-up"]);
      expect(columnIds("delivered")).toEqual(["b-del"]);
      expect(cardOf("b-up").className).toContain("ring-nobra-red");
      await act(async () => {
        vi.advanceTimersByTime(2000);
      });
      expect(cardOf("b-up").className).not.toContain("ring-nobra-red");
      expect(changed).not.toHaveBeenCalled();
    } finally {
      vi.useRealTimers();
    }
  });

  it("puts back only the refused card when another card moved meanwhile", async () => {
    const second: Booking = { _id: "b-up2", title: "Ada — Family", status: "active" };
    signedIn.service.on("GET", "/bookings", (request) =>
      jsonResponse(200, request.path.includes("group=upcoming") ? [upcoming, second] : []),
    );
    let refuse = () => {};
    signedIn.service.on(
      "PATCH",
      "/bookings/b-up/status",
      () =>
        new Promise<Response>(
          (resolve) => (refuse = () => resolve(jsonResponse(409, { error: "Not now" }))),
        ),
    );
    signedIn.service.on("PATCH", "/bookings/b-up2/status", () =>
      jsonResponse(200, { status: "in_selection" }),
    );
    renderBoard();
    await waitFor(() => expect(columnIds("upcoming")).toEqual(["b-up", "b-up2"]));

    await chooseFromMenu("b-up", "Mark as delivered");
    await waitFor(() => expect(signedIn.service.count("PATCH", "/bookings/b-up/status")).toBe(1));
    await chooseFromMenu("b-up2", "Mark shoot as done");
    await screen.findByText("Moved to In progress");
    await act(async () => refuse());
    await screen.findByText("Not now");

    expect(columnIds("upcoming")).toEqual(["b-up"]);
    expect(columnIds("in_progress")).toEqual(["b-up2"]);
    expect(columnIds("delivered")).toEqual([]);
  });

  it("keeps a move made while the quiet reload of the cached board was on its way", async () => {
    setBookingGroup("upcoming", [upcoming]);
    setBookingGroup("in_progress", []);
    setBookingGroup("delivered", [delivered]);
    const held: (() => void)[] = [];
    signedIn.service.on("GET", "/bookings", (request) => {
      const group = new URLSearchParams(request.path.split("?")[1]).get("group");
      const list = group === "upcoming" ? [upcoming] : group === "delivered" ? [delivered] : [];
      return new Promise<Response>((resolve) => held.push(() => resolve(jsonResponse(200, list))));
    });
    renderBoard();
    expect(columnIds("upcoming")).toEqual(["b-up"]);

    await chooseFromMenu("b-up", "Mark shoot as done");
    await screen.findByText("Moved to In progress");
    // The reload answers with the board as it was when it was asked for.
    await act(async () => held.forEach((release) => release()));
    await new Promise((resolve) => setTimeout(resolve, 50));
    expect(columnIds("in_progress")).toEqual(["b-up"]);
    expect(columnIds("upcoming")).toEqual([]);
  });

  it("opens a card with the fresh detail, and a card the member does not own has no menu", async () => {
    signedIn.service.on("GET", "/bookings", (request) =>
      request.path.includes("group=upcoming")
        ? jsonResponse(200, [
            upcoming,
            { _id: "b-sh", title: "Studio booking", status: "active", access: { is_owner: false } },
          ])
        : jsonResponse(200, []),
    );
    renderBoard();
    await waitFor(() => expect(columnIds("upcoming")).toEqual(["b-up", "b-sh"]));
    expect(within(cardOf("b-sh")).queryByRole("button", { name: "Booking actions" })).toBeNull();
    fireEvent.keyDown(cardOf("b-up"), { key: "Enter" });
    await waitFor(() => expect(selected).toHaveBeenCalledWith({ ...upcoming, fresh: true }));
  });
});
