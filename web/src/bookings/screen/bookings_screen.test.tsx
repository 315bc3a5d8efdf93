import { act, configure, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { clearQueryCache, setBookingDetail, type Booking } from "../../lib";
import { jsonResponse } from "../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../lib/testing/signed_in";
import { ToastProvider } from "../../ui";
import { BookingsScreen } from "./bookings_screen";
import { giveBoxesASize } from "../../lib/testing/page_layout";

configure({ asyncUtilTimeout: 5000 });

const lena: Booking = { _id: "b-lena", title: "Lena Portraits", status: "active" };
const maria: Booking = { _id: "b-maria", title: "Maria Wedding", status: "active" };

/**
 * An answer the test lets through when it chooses, as a slow network would. `handled` settles
 * once the page has read it and everything it does with it has run.
 */
function heldAnswer(body: unknown) {
  let release = () => {};
  let bodyRead = () => {};
  const read = new Promise<void>((resolve) => (bodyRead = resolve));
  const answer = new Promise<Response>((resolve) => {
    release = () => {
      const response = jsonResponse(200, body);
      const text = response.text.bind(response);
      response.text = () => text().finally(bodyRead);
      resolve(response);
    };
  });
  const handled = async () => {
    await read;
    // What the page does with the record follows in the same chain of promises.
    await act(async () => {});
  };
  return { answer, release, handled };
}

const cardOf = (id: string) => document.querySelector(`[data-booking-id="${id}"]`) as HTMLElement;
const openDetailId = () =>
  document.querySelector('[data-testid="booking-detail"]')?.getAttribute("data-booking-id") ?? null;

describe("BookingsScreen opening a booking", { timeout: 30_000 }, () => {
  let signedIn: SignedIn;

  // The pane's invoice card is loaded on first use; a busy machine takes a while to load it.
  beforeAll(async () => {
    await import("../invoice/detail_sections");
  }, 30_000);

  beforeEach(async () => {
    clearQueryCache();
    giveBoxesASize();
    signedIn = await signInForTest();
    signedIn.service.on("GET", "/bookings", (request) =>
      jsonResponse(200, request.path.includes("group=upcoming") ? [lena, maria] : []),
    );
    signedIn.service.on("GET", "/calendars", () => jsonResponse(200, { calendars: [] }));
  });
  afterEach(() => {
    signedIn.restore();
    vi.restoreAllMocks();
  });

  const renderScreen = () =>
    render(
      <ToastProvider>
        <BookingsScreen
          sharedBookings={[]}
          sharedLoading={false}
          sharedError={null}
          ownBookings={[lena, maria]}
          ownBookingsLoading={false}
          user={null}
          studio={null}
          onRefreshShared={async () => {}}
          onRefreshOwn={async () => {}}
          onUserChanged={() => {}}
        />
      </ToastProvider>,
    );

  it("keeps a closed booking closed when its fresh record arrives afterwards", async () => {
    setBookingDetail("b-lena", lena);
    const slow = heldAnswer({ ...lena, title: "Lena Portraits (fresh)" });
    signedIn.service.on("GET", "/bookings/b-lena", () => slow.answer);
    renderScreen();
    await waitFor(() => expect(cardOf("b-lena")).not.toBeNull());

    fireEvent.click(cardOf("b-lena"));
    await waitFor(() => expect(openDetailId()).toBe("b-lena"));
    fireEvent.keyDown(window, { key: "Escape" });
    await waitFor(() => expect(openDetailId()).toBeNull());

    await act(async () => {
      slow.release();
      await slow.answer;
    });
    await slow.handled();
    expect(signedIn.service.count("GET", "/bookings/b-lena")).toBe(1);
    expect(openDetailId()).toBeNull();
  });

  it("shows the booking clicked last when an earlier click's answer comes later", async () => {
    const slow = heldAnswer(lena);
    signedIn.service.on("GET", "/bookings/b-lena", () => slow.answer);
    signedIn.service.on("GET", "/bookings/b-maria", () => jsonResponse(200, maria));
    renderScreen();
    await waitFor(() => expect(cardOf("b-maria")).not.toBeNull());

    fireEvent.click(cardOf("b-lena"));
    fireEvent.click(cardOf("b-maria"));
    await waitFor(() => expect(openDetailId()).toBe("b-maria"));

    await act(async () => {
      slow.release();
      await slow.answer;
    });
    await slow.handled();
    expect(openDetailId()).toBe("b-maria");
    expect(screen.getByRole("dialog", { name: "Maria Wedding" })).toBeTruthy();
  });

  it("keeps a change made in the pane when the open's older record arrives afterwards", async () => {
    const priced = { ...lena, totalAmount: 500, amountPaid: 0 } as Booking;
    setBookingDetail("b-lena", priced);
    const slow = heldAnswer(priced);
    signedIn.service.on("GET", "/bookings/b-lena", () => slow.answer);
    signedIn.service.on("POST", "/bookings/b-lena/record-payment", () =>
      jsonResponse(200, { ...priced, amountPaid: 500 }),
    );
    renderScreen();
    await waitFor(() => expect(cardOf("b-lena")).not.toBeNull());

    fireEvent.click(cardOf("b-lena"));
    fireEvent.click(await screen.findByRole("button", { name: "Mark invoice paid" }));
    fireEvent.click(await screen.findByRole("button", { name: "Confirm" }));
    await screen.findByText("Invoice marked paid");
    await waitFor(() =>
      expect(screen.queryByRole("button", { name: "Mark invoice paid" })).toBeNull(),
    );

    await act(async () => {
      slow.release();
      await slow.answer;
    });
    await slow.handled();
    expect(screen.queryByRole("button", { name: "Mark invoice paid" })).toBeNull();
  });
});
