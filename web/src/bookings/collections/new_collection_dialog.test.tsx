import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { jsonResponse } from "../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../lib/testing/signed_in";
import { ToastProvider } from "../../ui";
import { NewCollectionDialog } from "./new_collection_dialog";

const later = (response: Response) =>
  new Promise<Response>((resolve) => setTimeout(() => resolve(response), 5));

describe("NewCollectionDialog", () => {
  let signedIn: SignedIn;
  beforeEach(async () => {
    signedIn = await signInForTest();
  });
  afterEach(() => signedIn.restore());

  const show = () => {
    const onCreated = vi.fn();
    const onClose = vi.fn();
    render(
      <ToastProvider>
        <NewCollectionDialog
          open
          bookingId="b1"
          bookingName="Ada & Ben"
          onCreated={onCreated}
          onClose={onClose}
        />
      </ToastProvider>,
    );
    return { onCreated, onClose };
  };
  const typeName = (text: string) =>
    fireEvent.change(screen.getByRole("textbox", { name: "Collection name" }), {
      target: { value: text },
    });

  it("creates the collection under the booking and hands it on", async () => {
    signedIn.service.on("POST", "/bookings/b1/events", () =>
      later(jsonResponse(201, { id: "e9", title: "Henna night" })),
    );
    const { onCreated, onClose } = show();
    expect(screen.getByText("Add a collection to Ada & Ben gallery")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Create" })).toBeDisabled();
    typeName("  Henna night ");
    fireEvent.click(screen.getByRole("button", { name: "Create" }));

    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(onCreated).toHaveBeenCalledWith(expect.objectContaining({ _id: "e9" }));
    expect(signedIn.service.requests.at(-1)?.body).toEqual({ title: "Henna night" });
    expect(await screen.findByText('"Henna night" gallery created')).toBeInTheDocument();
  });

  it("shows the service's message when it refuses, and stays open", async () => {
    signedIn.service.on("POST", "/bookings/b1/events", () =>
      later(jsonResponse(400, { error: "Booking is archived" })),
    );
    const { onCreated, onClose } = show();
    typeName("Henna night");
    fireEvent.click(screen.getByRole("button", { name: "Create" }));
    expect(await screen.findByText("Booking is archived")).toBeInTheDocument();
    expect(onCreated).not.toHaveBeenCalled();
    expect(onClose).not.toHaveBeenCalled();
  });
});
