// A collection moved to another booking from its gallery leaves the gallery list stale: the frame
// loads the list again so the collection shows under its new booking.
import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import { jsonResponse } from "../../lib/testing/fake_fetch";
import { WindowRoot } from "../start/window_root";
import { windowRoute } from "../lib";
import { signInMainWindowForEachTest } from "../lib/testing";
import "../root/signed_in_app";
import "../../galleries";

const fakes = signInMainWindowForEachTest();

beforeEach(() => {
  const group = {
    booking: { id: "b-loose", name: "Loose photos", client_name: "Ines", is_shared: false },
    events: [{ id: "e-loose", name: "Portraits", status: "pending", updated_at: "2026-01-02" }],
  };
  fakes.service.on("GET", "/selections", () =>
    jsonResponse(200, { total: 1, has_more: false, items: [group] }),
  );
  fakes.service.on("GET", "/selections/e-loose", () =>
    jsonResponse(200, {
      _id: "e-loose",
      booking_id: "b-loose",
      title: "Portraits",
      status: "pending",
      is_standalone: true,
      files: [],
    }),
  );
  fakes.service.on("GET", "/bookings", () =>
    jsonResponse(200, [
      { _id: "b-wedding", title: "Wedding", clientName: "Mia", status: "booked" },
    ]),
  );
  fakes.service.on("PATCH", "/selections/e-loose/booking", () =>
    jsonResponse(200, { _id: "e-loose", booking_id: "b-wedding" }),
  );
});

describe("moving a collection to another booking", () => {
  it("loads the gallery list again", async () => {
    render(<WindowRoot route={windowRoute("")} />);
    fireEvent.click(await screen.findByTestId("sidebar-selections"));
    fireEvent.click(await screen.findByText("Ines"));
    fireEvent.click(await screen.findByRole("button", { name: "Attach booking" }));
    const wedding = await screen.findByRole("button", { name: /Mia/ });
    const listLoads = () => fakes.service.count("GET", "/selections");
    const before = listLoads();
    fireEvent.click(wedding);
    await waitFor(() =>
      expect(fakes.service.count("PATCH", "/selections/e-loose/booking")).toBe(1),
    );
    await waitFor(() => expect(listLoads()).toBeGreaterThan(before));
  });
});
