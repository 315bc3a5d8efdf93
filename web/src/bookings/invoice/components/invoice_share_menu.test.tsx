import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { jsonResponse } from "../../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../../lib/testing/signed_in";
import { ToastProvider } from "../../../ui";
import { InvoiceShareMenu } from "./invoice_share_menu";

let page: SignedIn;
const copied: string[] = [];

beforeEach(async () => {
  copied.length = 0;
  page = await signInForTest();
  page.shell.handle("clipboard.write_text", (args) => {
    copied.push(String(args.text));
    return null;
  });
  page.service.on("POST", "/bookings/b1/share-invoice", () =>
    jsonResponse(200, {
      invoice_number: 7,
      booking_url: "https://site.example/b/NB-1",
      invoice_shared_at: "2030-01-01T00:00:00Z",
    }),
  );
});

afterEach(() => page.restore());

function renderMenu(client: Record<string, unknown>, paid = false) {
  page.service.on("GET", "/bookings/b1", () =>
    jsonResponse(200, { _id: "b1", clientId: { _id: "c1", name: "Maria", ...client } }),
  );
  render(
    <ToastProvider>
      <InvoiceShareMenu
        bookingId="b1"
        invoice={{ id: "e 1", label: "Raw files", price: 120, paid }}
      />
    </ToastProvider>,
  );
}

describe("InvoiceShareMenu", { timeout: 30_000 }, () => {
  it("copies the payment page narrowed to the invoice", async () => {
    const user = userEvent.setup();
    renderMenu({ email: "maria@example.test" });
    await user.click(screen.getByRole("button", { name: "Share invoice for Raw files" }));
    await user.click(await screen.findByRole("menuitem", { name: "Copy invoice link" }));
    await screen.findByText("Invoice link copied");
    expect(copied).toEqual(["https://site.example/b/NB-1?invoice=e+1"]);
  });

  it.each([
    [{}, ["Copy invoice link"]],
    [
      { phone: "+351 912", instagramHandle: "@maria" },
      ["Copy invoice link", "WhatsApp", "SMS", "Instagram"],
    ],
    [
      { email: "m@example.test", instagramHandle: "912000111" },
      ["Copy invoice link", "Email invoice"],
    ],
  ])("offers, once the booking of a client %j is loaded, %j", async (client, items) => {
    const user = userEvent.setup();
    renderMenu(client);
    await user.click(screen.getByRole("button", { name: "Share invoice for Raw files" }));
    await waitFor(() =>
      expect(screen.getAllByRole("menuitem").map((item) => item.textContent)).toEqual(items),
    );
  });
});
