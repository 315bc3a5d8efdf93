import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import { jsonResponse, type FakeFetch } from "../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../lib/testing/signed_in";
import { StudioBookingPickerDialog } from "./studio_booking_picker_dialog";

const PATH = "/team-members/memberships/m1/bookings";
const manage = { permissions: { can_manage_events: true } };

let session: SignedIn;
let service: FakeFetch;
beforeEach(async () => {
  session = await signInForTest();
  service = session.service;
});
afterEach(() => session.restore());

function renderPicker(onPick = vi.fn()) {
  render(<StudioBookingPickerDialog open membershipId="m1" onClose={vi.fn()} onPick={onPick} />);
  return onPick;
}

describe("StudioBookingPickerDialog", () => {
  it("offers only the bookings a gallery may be added to, in the service's order", async () => {
    const wedding = {
      _id: "b1",
      title: "Rui — Elopement",
      client_name: "Rui",
      eventDate: "2026-05-02",
      access: manage,
    };
    service.on("GET", PATH, () =>
      jsonResponse(200, [
        wedding,
        { _id: "b2", title: "Cancelled shoot", status: "cancelled", access: manage },
        { _id: "b3", title: "Owned", access: { is_owner: true }, eventDate: "" },
        { _id: "b4", title: "Read only", access: { permissions: {} } },
      ]),
    );
    const onPick = renderPicker();
    await screen.findByText("Rui — Elopement");
    expect(screen.getByText("Rui · May 2, 2026")).toBeInTheDocument();
    expect(screen.getByText("Owned")).toBeInTheDocument();
    expect(screen.queryByText("Cancelled shoot")).toBeNull();
    expect(screen.queryByText("Read only")).toBeNull();
    fireEvent.click(screen.getByText("Rui — Elopement"));
    expect(onPick).toHaveBeenCalledWith(wedding);
    expect(service.requests.map((r) => r.path)).toEqual([`${PATH}?limit=100`]);
  });

  it.each([
    ["the service's message", jsonResponse(403, { message: "Not a member" }), "Not a member"],
    ["none without bookings", jsonResponse(200, []), "No bookings here you can add galleries to."],
  ])("shows %s", async (_, answer, text) => {
    service.on("GET", PATH, () => answer);
    renderPicker();
    await waitFor(() => expect(screen.getByText(text)).toBeInTheDocument());
  });

  it("shows placeholder rows until the bookings arrive", async () => {
    let answer = () => {};
    service.on(
      "GET",
      PATH,
      () =>
        new Promise<Response>((resolve) => {
          answer = () =>
            resolve(jsonResponse(200, [{ _id: "b1", title: "Shoot", access: manage }]));
        }),
    );
    renderPicker();
    const picker = screen.getByTestId("studio-booking-picker");
    expect(picker.querySelector('[aria-busy="true"]')).not.toBeNull();
    await waitFor(() => expect(service.count("GET", PATH)).toBe(1));
    answer();
    await screen.findByText("Shoot");
    expect(picker.querySelector('[aria-busy="true"]')).toBeNull();
  });
});
