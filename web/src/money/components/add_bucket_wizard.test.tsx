import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import { saveAuthTokens } from "../../lib";
import { installFakeShell, type FakeShell } from "../../lib/native/testing";
import {
  installFakeFetch,
  jsonResponse,
  tokenExpiringIn,
  type FakeFetch,
} from "../../lib/testing/fake_fetch";
import { ToastProvider } from "../../ui";
import { AddBucketWizard } from "./add_bucket_wizard";

let shell: FakeShell;
let service: FakeFetch;

beforeEach(async () => {
  shell = installFakeShell();
  service = installFakeFetch();
  await saveAuthTokens({ token: tokenExpiringIn(3600), refreshToken: "R1" });
});
afterEach(() => {
  vi.unstubAllGlobals();
  shell.restore();
});

describe("AddBucketWizard", () => {
  it("keeps the bucket a failed rule left behind and retries with the rule alone", async () => {
    let ruleCalls = 0;
    service.on("POST", "/money/allocation-buckets", () =>
      jsonResponse(201, { id: "b1", name: "VAT", color: "#EF6461", target: null, balance: 0 }),
    );
    service.on("POST", "/money/allocation-rules", () =>
      ++ruleCalls === 1
        ? jsonResponse(409, { error: "Rules are resting" })
        : jsonResponse(201, { id: "r1" }),
    );
    const onAdded = vi.fn();
    render(
      <ToastProvider>
        <AddBucketWizard
          open
          onClose={() => undefined}
          onAdded={onAdded}
          existingNames={[" tax "]}
        />
      </ToastProvider>,
    );
    const name = screen.getByLabelText("Name");
    fireEvent.change(name, { target: { value: "Tax" } });
    expect(screen.getByText("A bucket named “Tax” already exists")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Next" })).toBeDisabled();
    fireEvent.change(name, { target: { value: "VAT" } });
    fireEvent.click(screen.getByRole("button", { name: "Next" }));

    const percent = screen.getByLabelText("Percentage");
    fireEvent.change(percent, { target: { value: "150" } });
    expect(screen.getByText("Enter a percentage between 1 and 100.")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Add bucket" })).toBeDisabled();
    fireEvent.change(percent, { target: { value: "20" } });
    fireEvent.click(screen.getByRole("button", { name: "Add bucket" }));
    await screen.findByText("Rules are resting");
    expect(onAdded).not.toHaveBeenCalled();

    fireEvent.click(screen.getByRole("button", { name: "Add bucket" }));
    await waitFor(() => expect(onAdded).toHaveBeenCalledTimes(1));
    expect(service.count("POST", "/money/allocation-buckets")).toBe(1);
    const rules = service.requests.filter((r) => r.path === "/money/allocation-rules");
    expect(rules.map((r) => r.body)).toEqual([
      {
        bucket_id: "b1",
        amount_type: "percentage",
        trigger: "every_payment",
        value: 0.2,
        name: null,
        active: true,
      },
      {
        bucket_id: "b1",
        amount_type: "percentage",
        trigger: "every_payment",
        value: 0.2,
        name: null,
        active: true,
      },
    ]);
  }, 20_000);
});
