import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import type { AddOn, Service } from "../../lib";
import { jsonResponse } from "../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../lib/testing/signed_in";
import { ToastProvider } from "../../ui";
import { GenerateRateCardDialog } from "./generate_rate_card_dialog";

let page: SignedIn;
beforeEach(async () => {
  page = await signInForTest();
});
afterEach(() => page.restore());

const packages: Service[] = [
  { _id: "svc-1", name: "Wedding", basePrice: 2000 },
  { _id: "svc-2", name: "Loft · 2 hours", basePrice: 120, kind: "rental" },
];
const addOns: AddOn[] = [
  { _id: "ad-1", name: "Printed album", price: 450 },
  { _id: "ad-2", name: "Extra hour", price: 150 },
];

function renderDialog(onGenerated = vi.fn()) {
  render(
    <ToastProvider>
      <GenerateRateCardDialog
        open
        packages={packages}
        addOns={addOns}
        currencyCode="USD"
        onClose={() => undefined}
        onGenerated={onGenerated}
      />
    </ToastProvider>,
  );
  return onGenerated;
}

describe("GenerateRateCardDialog", () => {
  it("selects only the visible items the chip and search show", async () => {
    page.service.on("POST", "/me/rate-card-shares", () =>
      jsonResponse(201, { public_id: "rc", share_url: "https://x.test/rc", prices_visible: true }),
    );
    const onGenerated = renderDialog();
    for (const name of ["Wedding", "Loft · 2 hours", "Printed album", "Extra hour"]) {
      fireEvent.click(screen.getByRole("button", { name: new RegExp(name) }));
    }
    expect(screen.getByRole("button", { name: "Generate" })).toBeDisabled();
    fireEvent.click(screen.getByRole("button", { name: "Extras" }));
    fireEvent.change(screen.getByLabelText("Search to include"), { target: { value: "alb" } });
    fireEvent.click(screen.getByRole("button", { name: "Select visible" }));
    fireEvent.click(screen.getByRole("button", { name: "Generate · 1 selected" }));
    await waitFor(() => expect(onGenerated).toHaveBeenCalledWith("https://x.test/rc"));
    const [sent] = page.service.requests.filter((r) => r.method === "POST");
    expect(sent.body).toEqual({ serviceIds: [], addOnIds: ["ad-1"], pricesVisible: true });
  });

  it("reports a failed generation and keeps the choices", async () => {
    page.service.on(
      "POST",
      "/me/rate-card-shares",
      () =>
        new Promise((r) => setTimeout(() => r(jsonResponse(500, { error: "Service down" })), 5)),
    );
    const onGenerated = renderDialog();
    fireEvent.click(screen.getByRole("button", { name: /Wedding/ }));
    fireEvent.change(screen.getByLabelText("Name (optional)"), { target: { value: "Spring" } });
    fireEvent.click(screen.getByRole("button", { name: "Generate · 3 selected" }));
    await screen.findByText("Service down");
    expect(onGenerated).not.toHaveBeenCalled();
    expect(screen.getByLabelText("Name (optional)")).toHaveValue("Spring");
    expect(screen.getByRole("button", { name: "Generate · 3 selected" })).toBeEnabled();
  });
});
