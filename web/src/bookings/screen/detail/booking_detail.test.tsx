import { render, screen, within } from "@testing-library/react";
import { clearQueryCache, type Booking } from "../../../lib";
import { jsonResponse } from "../../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../../lib/testing/signed_in";
import { DownloadsProvider, ToastProvider } from "../../../ui";
import { BookingDetail } from "./booking_detail";

const base = {
  _id: "b-maria",
  title: "Maria — Wedding",
  serviceIds: [{ _id: "svc-wedding", name: "Wedding day", basePrice: 2400 }],
  addOnIds: [],
  totalAmount: 2400,
} as const;

const booking = (status: string, amountPaid: number) =>
  ({ ...base, status, amountPaid }) as unknown as Booking;

let signedIn: SignedIn;

// The pane's invoice card is loaded on first use; a busy machine takes a while to load it.
beforeAll(async () => {
  await import("../../invoice/detail_sections");
}, 30_000);

beforeEach(async () => {
  clearQueryCache();
  signedIn = await signInForTest();
  signedIn.service.on("GET", "/bookings/b-maria/events", () => jsonResponse(200, []));
  signedIn.service.on("GET", "/bookings/b-maria/members", () => jsonResponse(200, []));
  signedIn.service.on("GET", "/team-members", () => jsonResponse(200, []));
});
afterEach(() => signedIn.restore());

function renderDetail(shown: Booking) {
  render(
    <ToastProvider>
      <DownloadsProvider>
        <BookingDetail
          booking={shown}
          onClose={() => {}}
          onBookingUpdated={() => {}}
          onCreateAlbum={() => {}}
        />
      </DownloadsProvider>
    </ToastProvider>,
  );
}

const buttonNames = (box: HTMLElement) =>
  within(box)
    .queryAllByRole("button")
    .map((button) => button.textContent?.trim());

describe("the booking detail's edit and book-again controls", { timeout: 30_000 }, () => {
  it.each([
    {
      case: "an unpaid upcoming booking",
      shown: booking("active", 0),
      inHeader: ["Edit"],
      inInvoiceCard: ["Edit booking"],
    },
    {
      case: "a delivered booking with a balance",
      shown: booking("delivered", 1000),
      inHeader: ["Edit"],
      inInvoiceCard: ["Edit booking", "Book again"],
    },
    {
      case: "a delivered, fully paid booking",
      shown: booking("delivered", 2400),
      inHeader: [],
      inInvoiceCard: ["Book again"],
    },
  ])("$case", async ({ shown, inHeader, inInvoiceCard }) => {
    renderDetail(shown);
    const card = await screen.findByTestId("invoice-card");
    const actions = within(card).queryByTestId("invoice-card-actions");
    expect(actions ? buttonNames(actions) : []).toEqual(inInvoiceCard);
    const headerButtons = buttonNames(screen.getByTestId("booking-edit-actions"));
    expect(headerButtons.filter((name) => name === "Edit")).toEqual(inHeader);
  });
});

describe("the booking detail's sections", { timeout: 30_000 }, () => {
  it("lists photobooks before job costs", async () => {
    renderDetail(booking("active", 0));
    const photobooks = await screen.findByTestId("booking-photobooks");
    const costs = await screen.findByTestId("job-costs");
    expect(
      photobooks.compareDocumentPosition(costs) & Node.DOCUMENT_POSITION_FOLLOWING,
    ).toBeTruthy();
  });

  it("keeps job costs off a booking still awaiting the studio's approval", async () => {
    renderDetail(booking("pending_studio_approval", 0));
    await screen.findByTestId("invoice-card");
    await screen.findByTestId("booking-photobooks");
    expect(screen.queryByTestId("job-costs")).toBeNull();
  });
});
