import { fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { jsonResponse, type RecordedRequest } from "../../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../../lib/testing/signed_in";
import { ATTACH_PAGE_SIZE } from "../lib/attach";
import { AttachBookingDialog } from "./collection_dialogs";

const later = <T,>(value: T, ms = 15) => new Promise<T>((r) => setTimeout(() => r(value), ms));

const booking = (id: string, extra: Record<string, unknown> = {}) => ({
  _id: id,
  title: `Booking ${id}`,
  client_name: `Client ${id}`,
  ...extra,
});

let signedIn: SignedIn;
beforeEach(async () => {
  signedIn = await signInForTest();
});
afterEach(() => signedIn.restore());

const query = (request: RecordedRequest) => new URL(request.url).searchParams;
const listRequests = () =>
  signedIn.service.requests.filter((r) => r.path.split("?")[0] === "/bookings").map(query);
const rowNames = () =>
  within(screen.getByRole("list"))
    .getAllByRole("button")
    .map((row) => row.textContent);

function renderDialog(onAttach = vi.fn(async () => {}), currentBookingId: string | null = null) {
  render(
    <AttachBookingDialog
      open
      onClose={vi.fn()}
      onAttach={onAttach}
      currentBookingId={currentBookingId}
    />,
  );
  return onAttach;
}

describe("attaching a collection to a booking", () => {
  it("lists the owned bookings that take a collection, the current one first", async () => {
    signedIn.service.on("GET", "/bookings", () =>
      later(
        jsonResponse(200, [
          booking("b1"),
          booking("b2", { status: "cancelled" }),
          booking("b3", { standalone: true }),
          booking("cur"),
          booking("b4"),
        ]),
      ),
    );
    signedIn.service.on("GET", "/bookings/cur", () => later(jsonResponse(200, booking("cur"))));
    renderDialog(undefined, "cur");
    await waitFor(() =>
      expect(rowNames()).toEqual([
        "Booking curClient curCurrent",
        "Booking b1Client b1",
        "Booking b4Client b4",
      ]),
    );
    expect(screen.getByRole("button", { name: /^Booking cur/ })).toHaveAttribute(
      "aria-pressed",
      "true",
    );
    expect(listRequests()[0].get("owned_only")).toBe("true");
    expect(screen.queryByText("Load more")).toBeNull();
  });

  it("searches after the typing pauses and pages on with the service's offset", async () => {
    const fullPage = Array.from({ length: ATTACH_PAGE_SIZE }, (_, i) =>
      booking(`p${i}`, i === 0 ? { status: "cancelled" } : {}),
    );
    signedIn.service.on("GET", "/bookings", (request) => {
      const params = query(request);
      if (params.get("q") === "ana") return later(jsonResponse(200, [booking("ana")]));
      const skip = Number(params.get("skip") ?? 0);
      return later(jsonResponse(200, skip > 0 ? [booking("last")] : fullPage));
    });
    renderDialog();
    fireEvent.click(await screen.findByRole("button", { name: "Load more" }));
    await screen.findByText("Booking last");
    // The cancelled booking still counts towards where the next page starts.
    expect(listRequests()[1].get("skip")).toBe(String(ATTACH_PAGE_SIZE));
    expect(screen.queryByRole("button", { name: "Load more" })).toBeNull();

    fireEvent.change(screen.getByLabelText("Search bookings"), { target: { value: " ana " } });
    await waitFor(() => expect(rowNames()).toEqual(["Booking anaClient ana"]));
    expect(listRequests().map((params) => params.get("q"))).toEqual([null, null, "ana"]);
  });

  it.each([
    ["no bookings", "", "No bookings yet"],
    ["no matches", "zzz", "No matches"],
  ])("says so when there are %s", async (_, search, text) => {
    signedIn.service.on("GET", "/bookings", () => later(jsonResponse(200, [])));
    renderDialog();
    if (search)
      fireEvent.change(screen.getByLabelText("Search bookings"), { target: { value: search } });
    expect(await screen.findByText(text)).toBeInTheDocument();
  });

  it("shows the service's refusal instead of an empty list", async () => {
    signedIn.service.on("GET", "/bookings", () =>
      later(jsonResponse(500, { message: "Bookings are down" })),
    );
    renderDialog();
    expect(await screen.findByText("Bookings are down")).toBeInTheDocument();
    expect(screen.queryByText("No bookings yet")).toBeNull();
  });

  it("attaches once however often the row is pressed, and says it is attaching", async () => {
    signedIn.service.on("GET", "/bookings", () => later(jsonResponse(200, [booking("b1")])));
    let finish = () => {};
    const onAttach = renderDialog(vi.fn(() => new Promise<void>((resolve) => (finish = resolve))));
    const row = await screen.findByRole("button", { name: /^Booking b1/ });
    fireEvent.click(row);
    fireEvent.click(row);
    expect(onAttach).toHaveBeenCalledTimes(1);
    expect(row).toHaveTextContent("Attaching…");
    expect(row).toBeDisabled();
    finish();
    await waitFor(() => expect(row).toBeEnabled());
    expect(row).not.toHaveTextContent("Attaching…");
  });
});
