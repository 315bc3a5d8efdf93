import { fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { jsonResponse } from "../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../lib/testing/signed_in";
import { ToastProvider } from "../../ui";
import { NewCollectionWizard } from "./new_collection_wizard";

let page: SignedIn;

const CLIENT = { _id: "client-ada", name: "Ada Obi" };
const BOOKINGS = [
  { _id: "b-open", title: "Ada — Wedding", eventDate: "2027-06-14", status: "active" },
  { _id: "b-gone", title: "Ada — Old", status: "cancelled" },
  { _id: "b-done", title: "Ada — Done", status: "completed" },
];

beforeEach(async () => {
  page = await signInForTest();
  page.service.on("GET", "/clients", () => jsonResponse(200, [CLIENT]));
  page.service.on("GET", "/bookings", () => jsonResponse(200, []));
  page.service.on("GET", "/clients/client-ada/bookings", () => jsonResponse(200, BOOKINGS));
  page.service.on("GET", "/bookings/b-open/events", () => jsonResponse(200, []));
});

afterEach(() => page.restore());

function renderWizard(onCreated = vi.fn()) {
  render(
    <ToastProvider>
      <NewCollectionWizard open onClose={() => {}} onCreated={onCreated} />
    </ToastProvider>,
  );
  return onCreated;
}

describe("NewCollectionWizard", { timeout: 20_000 }, () => {
  it("moves on by itself from client to booking to naming, and creates one collection", async () => {
    let answer: (response: Response) => void = () => {};
    page.service.on(
      "POST",
      "/bookings/b-open/events",
      () => new Promise<Response>((resolve) => (answer = resolve)),
    );
    const onCreated = renderWizard();
    expect(screen.getByText("Step 1 of 3")).toBeInTheDocument();
    fireEvent.focus(screen.getByLabelText("Client"));
    fireEvent.click(await screen.findByRole("option", { name: /Ada Obi/ }));

    expect(await screen.findByText("Bookings for Ada Obi")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "Booking" }));
    const list = await screen.findByRole("listbox", { name: "Bookings" });
    await within(list).findByText("Ada — Wedding");
    expect(within(list).queryByText("Ada — Old")).toBeNull();
    expect(within(list).queryByText("Ada — Done")).toBeNull();
    fireEvent.click(within(list).getByText("Ada — Wedding"));

    const name = await screen.findByLabelText("Collection name");
    expect(screen.getByText("Add a collection to Ada — Wedding gallery")).toBeInTheDocument();
    fireEvent.change(name, { target: { value: "  Reception " } });
    fireEvent.keyDown(window, { key: "Enter" });
    fireEvent.keyDown(window, { key: "Enter" });
    expect(screen.getByRole("button", { name: "Creating…" })).toBeDisabled();
    await waitFor(() => expect(page.service.count("POST", "/bookings/b-open/events")).toBe(1));
    fireEvent.keyDown(window, { key: "Enter" });
    answer(jsonResponse(201, { _id: "ev-9", title: "Reception" }));

    await waitFor(() => expect(onCreated).toHaveBeenCalledTimes(1));
    expect(page.service.count("POST", "/bookings/b-open/events")).toBe(1);
    expect(onCreated).toHaveBeenCalledWith({
      eventId: "ev-9",
      bookingId: "b-open",
      eventTitle: "Reception",
      bookingName: "Ada — Wedding",
      clientName: "Ada Obi",
    });
    expect(await screen.findByText('"Reception" gallery created')).toBeInTheDocument();
  });

  it("skips the booking for a standalone collection of the chosen client", async () => {
    page.service.on("POST", "/bookings/standalone-collection", () =>
      jsonResponse(201, { eventId: "ev-s", bookingId: "b-s", eventTitle: "Portfolio" }),
    );
    const onCreated = renderWizard();
    fireEvent.focus(screen.getByLabelText("Client"));
    fireEvent.click(await screen.findByRole("option", { name: /Ada Obi/ }));
    fireEvent.click(await screen.findByRole("button", { name: "Skip — just create a collection" }));
    expect(screen.getByText("No booking needed — just a gallery for Ada Obi")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Create" })).toBeDisabled();
    fireEvent.change(screen.getByLabelText("Collection name"), { target: { value: "Portfolio" } });
    fireEvent.click(screen.getByRole("button", { name: "Create" }));
    await waitFor(() => expect(onCreated).toHaveBeenCalled());
    const post = page.service.requests.find((r) => r.path === "/bookings/standalone-collection");
    expect(post?.body).toEqual({ title: "Portfolio", clientId: "client-ada" });
    expect(onCreated).toHaveBeenCalledWith(
      expect.objectContaining({ eventId: "ev-s", bookingId: "b-s", clientName: "Ada Obi" }),
    );
  });
});
