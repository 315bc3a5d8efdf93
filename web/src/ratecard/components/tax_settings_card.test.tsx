import { fireEvent, render, screen } from "@testing-library/react";
import { signInForTest, type SignedIn } from "../../lib/testing/signed_in";
import { jsonResponse } from "../../lib/testing/fake_fetch";
import { ToastProvider } from "../../ui";
import { TaxSettingsCard } from "./tax_settings_card";

let page: SignedIn;
beforeEach(async () => {
  page = await signInForTest();
});
afterEach(() => page.restore());

const later = <T,>(value: T) => new Promise<T>((resolve) => setTimeout(() => resolve(value), 5));

function renderCard() {
  render(
    <ToastProvider>
      <TaxSettingsCard />
    </ToastProvider>,
  );
}

describe("TaxSettingsCard", () => {
  it("never saves defaults over settings it could not read", async () => {
    page.service.on("GET", "/money/tax-settings", () =>
      later(jsonResponse(500, { error: "down" })),
    );
    renderCard();
    await screen.findByText("Could not load tax settings");
    const save = screen.getByRole("button", { name: "Save tax settings" });
    expect(save).toBeDisabled();
    fireEvent.click(save);
    expect(page.service.count("PATCH", "/money/tax-settings")).toBe(0);
  });

  it("refuses 100.5, saves 100, and leaves a rounding it cannot show as stored", async () => {
    page.service.on("GET", "/money/tax-settings", () =>
      later(jsonResponse(200, { vat_rate: 23, tax_label: "IVA", overtime_rounding: "hour" })),
    );
    page.service.on("PATCH", "/money/tax-settings", (request) =>
      later(jsonResponse(200, { overtime_rounding: "hour", ...(request.body as object) })),
    );
    renderCard();
    const rate = await screen.findByLabelText("Rate (%)");
    expect(screen.getByRole("note")).toHaveTextContent("“hour”");
    fireEvent.change(rate, { target: { value: "100.5" } });
    fireEvent.click(screen.getByRole("button", { name: "Save tax settings" }));
    await screen.findByText("Enter a valid tax rate (0–100)");
    expect(page.service.count("PATCH", "/money/tax-settings")).toBe(0);

    fireEvent.change(rate, { target: { value: "100" } });
    fireEvent.click(screen.getByRole("button", { name: "Save tax settings" }));
    await screen.findByText("Tax settings saved");
    const [saved] = page.service.requests.filter((r) => r.method === "PATCH");
    expect(saved.body).toEqual({ tax_label: "IVA", vat_rate: 100 });
  });
});
