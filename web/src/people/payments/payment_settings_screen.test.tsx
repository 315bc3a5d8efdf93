import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { ToastProvider, getCurrentCurrency } from "../../ui";
import { jsonResponse } from "../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../lib/testing/signed_in";
import { PaymentSettingsScreen } from "./payment_settings_screen";

let page: SignedIn;

const NIGERIA = {
  payout_region: "NG",
  currency_code: "NGN",
  use_nobra_collect_payments: true,
  automatic_collect_available: true,
  payout_method: "bank",
  payout_bank_name: "Zenith",
  payout_bank_account_name: "North Light",
  payout_bank_account_number_masked: "•••• 4321",
};

beforeEach(async () => {
  page = await signInForTest();
});
afterEach(() => page.restore());

const bodies = (method: string) =>
  page.service.requests
    .filter((r) => r.method === method && r.path === "/money/payment-settings")
    .map((r) => r.body);

async function openPage(settings: Record<string, unknown>) {
  page.service.on("GET", "/money/payment-settings", () => jsonResponse(200, settings));
  render(
    <ToastProvider>
      <PaymentSettingsScreen onClose={() => {}} />
    </ToastProvider>,
  );
  await screen.findByText("Where you work");
}

describe("the Payments page", { timeout: 20_000 }, () => {
  it("sends only the region, shows its currency before the answer, and restores both on refusal", async () => {
    let answer!: (response: Response) => void;
    page.service.on("PATCH", "/money/payment-settings", () => new Promise((r) => (answer = r)));
    await openPage(NIGERIA);
    fireEvent.click(screen.getByRole("radio", { name: "Rest of world" }));
    await waitFor(() => expect(bodies("PATCH")).toEqual([{ payoutRegion: "ROW" }]));
    expect(screen.getByRole("button", { name: "Money type" })).toHaveTextContent("USD · US Dollar");
    expect(screen.getByText("Updating…")).toBeInTheDocument();
    await act(async () => answer(jsonResponse(500, { error: "down" })));
    expect(await screen.findByText("Couldn't update location.")).toBeInTheDocument();
    expect(screen.getByRole("radio", { name: "Nigeria" })).toHaveAttribute("aria-checked", "true");
    expect(screen.getByRole("button", { name: "Money type" })).toHaveTextContent("NGN");
  });

  it("applies the region the service confirms and adopts its currency", async () => {
    page.service.on("PATCH", "/money/payment-settings", () =>
      jsonResponse(200, { ...NIGERIA, payout_region: "ROW", currency_code: "USD" }),
    );
    await openPage(NIGERIA);
    fireEvent.click(screen.getByRole("radio", { name: "Rest of world" }));
    await waitFor(() =>
      expect(screen.getByRole("radio", { name: "Rest of world" })).toHaveAttribute(
        "aria-checked",
        "true",
      ),
    );
    await waitFor(() => expect(getCurrentCurrency()).toBe("USD"));
  });

  it("asks for the e-mailed code, refuses five digits, and resends the same patch with six", async () => {
    page.service.on("PATCH", "/money/payment-settings", (request) => {
      const body = request.body as Record<string, unknown>;
      if (body.payoutOtp !== "123456") {
        return jsonResponse(403, {
          error: "Enter the code",
          code: "PAYOUT_OTP_REQUIRED",
          emailHint: "a***@northlight.test",
        });
      }
      return jsonResponse(200, { ...NIGERIA, payout_bank_account_number_masked: "•••• 9876" });
    });
    await openPage(NIGERIA);
    fireEvent.click(screen.getByRole("button", { name: "Change account" }));
    fireEvent.change(screen.getByLabelText("Account number"), {
      target: { value: "01-2345 9876" },
    });
    fireEvent.click(screen.getByRole("button", { name: "Save" }));

    expect(await screen.findByText("Confirm it's you")).toBeInTheDocument();
    expect(
      screen.getByText(
        "We emailed a 6-digit code to a***@northlight.test. It expires in 10 minutes.",
      ),
    ).toBeInTheDocument();
    const codeField = screen.getByLabelText("Code");
    fireEvent.change(codeField, { target: { value: "12a345" } });
    expect(codeField).toHaveValue("12345");
    fireEvent.click(screen.getByRole("button", { name: "Confirm" }));
    expect(await screen.findByText("Enter the 6-digit code we emailed you.")).toBeInTheDocument();
    expect(bodies("PATCH")).toHaveLength(1);

    fireEvent.change(codeField, { target: { value: "1234567" } });
    expect(codeField).toHaveValue("123456");
    fireEvent.click(screen.getByRole("button", { name: "Confirm" }));
    await waitFor(() => expect(screen.queryByText("Confirm it's you")).toBeNull());
    const [first, second] = bodies("PATCH") as Record<string, unknown>[];
    expect(first).toMatchObject({ payoutBankAccountNumber: "0123459876" });
    expect(second).toEqual({ ...first, payoutOtp: "123456" });
    expect(await screen.findByText("Payment settings saved")).toBeInTheDocument();
  });

  it("refuses automatic collection where it is not available, without a request", async () => {
    await openPage({
      ...NIGERIA,
      use_nobra_collect_payments: false,
      automatic_collect_available: false,
    });
    fireEvent.click(screen.getByRole("radio", { name: /Automatic/ }));
    expect(await screen.findByText("Not available for your money type yet.")).toBeInTheDocument();
    expect(bodies("PATCH")).toEqual([]);
  });

  it.each([
    ["http://127.0.0.1/site/payments/onboarding", 0],
    ["javascript:alert(1)", 0],
    ["https://connect.stripe.test/setup/abc", 1],
  ])("opens the provider page %s only over https", async (url, opened) => {
    const openedUrls: string[] = [];
    page.shell.handle("opener.open_url", (args) => {
      openedUrls.push((args as { url: string }).url);
      return null;
    });
    page.service.on("POST", "/money/stripe/connect", () => jsonResponse(200, { url }));
    await openPage({
      payout_region: "ROW",
      currency_code: "USD",
      use_nobra_collect_payments: true,
      supports_stripe_connect: true,
      stripe_connect_country: "PT",
      stripe_connect_country_options: [{ code: "PT", name: "Portugal" }],
      stripe_connect: { status: "not_connected" },
    });
    fireEvent.click(screen.getByRole("button", { name: "Connect Stripe" }));
    await waitFor(() => expect(page.service.count("POST", "/money/stripe/connect")).toBe(1));
    if (opened === 0) expect(await screen.findByText("Couldn't open Stripe.")).toBeInTheDocument();
    else await waitFor(() => expect(openedUrls).toEqual([url]));
    expect(openedUrls).toHaveLength(opened);
  });
});
