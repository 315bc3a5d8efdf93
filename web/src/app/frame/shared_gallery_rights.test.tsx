// What a collaborator may do with a gallery of a booking shared with them follows the booking's
// access record: managing its collections needs the "manage events" right, not ownership.
import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import { jsonResponse } from "../../lib/testing/fake_fetch";
import { WindowRoot } from "../start/window_root";
import { windowRoute } from "../lib";
import { signInMainWindowForEachTest } from "../lib/testing";
import "../root/signed_in_app";
import "../../galleries";

const fakes = signInMainWindowForEachTest();

function sharedBooking(manageEvents: boolean) {
  return {
    _id: "b-shared",
    name: "Elopement",
    clientName: "Rui",
    is_shared: true,
    access: {
      is_owner: false,
      permissions: {
        can_upload_selection: true,
        can_upload_edited: true,
        can_view_gallery: true,
        can_manage_events: manageEvents,
      },
    },
  };
}

function serveSharedGallery(manageEvents: boolean) {
  const group = {
    booking: {
      id: "b-shared",
      name: "Elopement",
      client_name: "Rui",
      is_shared: true,
      owner_name: "Cleo Marsh",
    },
    events: [{ id: "e-vows", name: "Vows", status: "pending", updated_at: "2026-01-02" }],
  };
  fakes.service.on("GET", "/selections", () =>
    jsonResponse(200, { total: 1, has_more: false, items: [group] }),
  );
  fakes.service.on("GET", "/selections/e-vows", () =>
    jsonResponse(200, {
      _id: "e-vows",
      booking_id: "b-shared",
      title: "Vows",
      status: "pending",
      files: [],
    }),
  );
  fakes.service.on("GET", "/bookings", (request) =>
    jsonResponse(
      200,
      request.path.includes("shared_only=true") ? [sharedBooking(manageEvents)] : [],
    ),
  );
}

describe("a gallery of a shared booking", () => {
  it.each([
    [true, "offers"],
    [false, "withholds"],
  ])("with manage events %s %s deleting its collection", async (manageEvents) => {
    serveSharedGallery(manageEvents);
    render(<WindowRoot route={windowRoute("")} />);
    fireEvent.click(await screen.findByTestId("sidebar-selections"));
    // The owner tabs wait for the first list to load.
    const sharedTab = await screen.findByRole("tab", { name: "Shared with me" });
    await waitFor(() => expect(sharedTab).toBeEnabled());
    fireEvent.click(sharedTab);
    fireEvent.click(await screen.findByText("Rui"));
    fireEvent.click(await screen.findByRole("button", { name: "Gallery actions" }));
    await screen.findByRole("menu");
    expect(!!screen.queryByRole("menuitem", { name: /Delete Gallery/ })).toBe(manageEvents);
  });
});
