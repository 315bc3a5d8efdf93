import { fireEvent, render, screen } from "@testing-library/react";
import { clearQueryCache, type Booking } from "../../lib";
import { jsonResponse } from "../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../lib/testing/signed_in";
import { ToastProvider } from "../../ui";
import { MoneyScreen } from "./money_screen";

let page: SignedIn;

beforeEach(async () => {
  clearQueryCache();
  page = await signInForTest();
  page.service.on("GET", "/money/payment-settings", () => jsonResponse(200, {}));
  page.service.on("GET", "/money/expenses", () => jsonResponse(200, { expenses: [] }));
});
afterEach(() => page.restore());

const BOOKING = {
  _id: "b1",
  title: "Spring wedding",
  clientId: "c1",
  clientName: "Ada Holm",
  totalAmount: 1000,
  amountPaid: 400,
  status: "confirmed",
} as unknown as Booking;

describe("refreshing the Money screen while the service is down", { timeout: 20_000 }, () => {
  it("says the figures could not be loaded instead of refreshed", async () => {
    let down = false;
    page.service.on("GET", "/money/dashboard", () =>
      down
        ? jsonResponse(503, { error: "Service unavailable" })
        : jsonResponse(200, { rangeCollected: 5000, collectedByMonth: [] }),
    );
    render(
      <ToastProvider>
        <MoneyScreen bookings={[BOOKING]} />
      </ToastProvider>,
    );
    expect(await screen.findByTestId("money-collected")).toHaveTextContent("5,000");

    down = true;
    fireEvent.click(screen.getByRole("button", { name: "Refresh" }));
    expect(await screen.findByText("Service unavailable")).toBeInTheDocument();
    expect(screen.queryByText("Money refreshed")).toBeNull();
  });
});

describe("a booking that still owes money", { timeout: 20_000 }, () => {
  it("opens from its row in the client's group, by click or by Enter", async () => {
    page.service.on("GET", "/money/dashboard", () => jsonResponse(503, { error: "down" }));
    const opened: string[] = [];
    render(
      <ToastProvider>
        <MoneyScreen bookings={[BOOKING]} onOpenBooking={(id) => opened.push(id)} />
      </ToastProvider>,
    );
    fireEvent.click(await screen.findByRole("button", { name: /Ada Holm/ }));
    const row = await screen.findByRole("button", { name: /Spring wedding/ });
    fireEvent.click(row);
    fireEvent.keyDown(row, { key: "Enter" });
    expect(opened).toEqual(["b1", "b1"]);
  });
});
