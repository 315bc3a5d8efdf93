import { act, render, screen, waitFor } from "@testing-library/react";
import { storeGet, storeSet } from "../../lib";
import { jsonResponse } from "../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../lib/testing/signed_in";
import { CHECKLIST_DISMISSED_KEY } from "../lib/checklist";
import { SetupChecklist } from "./setup_checklist";

let signedIn: SignedIn;
beforeEach(async () => {
  signedIn = await signInForTest();
  for (const path of ["/services", "/clients"]) {
    signedIn.service.on("GET", path, () => jsonResponse(200, []));
  }
  signedIn.service.on("GET", "/money/payment-settings", () => jsonResponse(200, {}));
});
afterEach(() => signedIn.restore());

const dismissButton = () => screen.getByRole("button", { name: "Dismiss setup checklist" });

// One file, in order: the checklist remembers for the run what the store said.
describe("the set-up checklist", () => {
  it("shows on a return to Home in the first frame, without waiting for the store again", async () => {
    await storeSet(CHECKLIST_DISMISSED_KEY, false);
    const first = render(<SetupChecklist ownedBookingCount={0} deliveredGalleryCount={0} />);
    expect(screen.queryByTestId("setup-checklist")).toBeNull();
    await screen.findByTestId("setup-checklist");
    first.unmount();
    render(<SetupChecklist ownedBookingCount={0} deliveredGalleryCount={0} />);
    expect(screen.getByTestId("setup-checklist")).toBeInTheDocument();
    await act(async () => undefined);
  });

  it("hides for good once dismissed, and a later visit draws without it from the start", async () => {
    await storeSet(CHECKLIST_DISMISSED_KEY, false);
    const first = render(<SetupChecklist ownedBookingCount={0} deliveredGalleryCount={0} />);
    await screen.findByTestId("setup-checklist");
    await act(async () => dismissButton().click());
    expect(screen.queryByTestId("setup-checklist")).toBeNull();
    await waitFor(async () => expect(await storeGet(CHECKLIST_DISMISSED_KEY)).toBe(true));
    first.unmount();

    render(<SetupChecklist ownedBookingCount={0} deliveredGalleryCount={0} />);
    expect(screen.queryByTestId("setup-checklist")).toBeNull();
    await act(async () => undefined);
    expect(screen.queryByTestId("setup-checklist")).toBeNull();
  });

  it("shows while the set-up is forced, and dismissing it then stores nothing", async () => {
    const first = render(
      <SetupChecklist ownedBookingCount={1} deliveredGalleryCount={0} onboardingForced />,
    );
    expect(screen.getByTestId("setup-checklist")).toBeInTheDocument();
    expect(await screen.findByText("1 of 5 complete")).toBeInTheDocument();
    await storeSet(CHECKLIST_DISMISSED_KEY, "kept");
    await act(async () => dismissButton().click());
    expect(screen.queryByTestId("setup-checklist")).toBeNull();
    first.unmount();
    expect(await storeGet(CHECKLIST_DISMISSED_KEY)).toBe("kept");
    render(<SetupChecklist ownedBookingCount={1} deliveredGalleryCount={0} onboardingForced />);
    expect(screen.getByTestId("setup-checklist")).toBeInTheDocument();
  });
});
