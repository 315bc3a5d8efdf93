import { fireEvent, render, screen } from "@testing-library/react";
import { jsonResponse } from "../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../lib/testing/signed_in";
import { ToastProvider } from "../../ui";
import { ReportEmailSection } from "./report_email_section";

let page: SignedIn;

beforeEach(async () => {
  page = await signInForTest();
  page.service.on("GET", "/money/report-settings", () =>
    jsonResponse(200, {
      enabled: true,
      recipients: [],
      owner_email: "owner@studio.test",
      last_month: "2026-11",
      last_sent_period: null,
    }),
  );
});
afterEach(() => page.restore());

describe("adding a report recipient", { timeout: 20_000 }, () => {
  it("keeps the typed address when the save fails", async () => {
    page.service.on("PATCH", "/money/report-settings", () =>
      jsonResponse(500, { error: "Could not reach the mail settings" }),
    );
    render(
      <ToastProvider>
        <ReportEmailSection open />
      </ToastProvider>,
    );
    const field = await screen.findByLabelText("Recipient e-mail");
    fireEvent.change(field, { target: { value: "books@accounts.test" } });
    fireEvent.keyDown(field, { key: "Enter" });
    expect(await screen.findByText("Could not reach the mail settings")).toBeInTheDocument();
    expect(screen.getByLabelText("Recipient e-mail")).toHaveValue("books@accounts.test");
    expect(screen.getByText("0/5")).toBeInTheDocument();
  });
});
