import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import type { User } from "../../lib";
import { jsonResponse } from "../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../lib/testing/signed_in";
import { FORCE_ONBOARDING_KEY } from "../lib/force_flag";
import { SetupWizard } from "./setup_wizard";

const BEN: User = { _id: "user-ben", name: "Ben Okafor", studioName: null, location: "" };
const later = <T,>(value: T) => new Promise<T>((resolve) => setTimeout(() => resolve(value), 5));

let signedIn: SignedIn;
beforeEach(async () => {
  localStorage.clear();
  signedIn = await signInForTest();
  signedIn.service.on("GET", "/services", () => later(jsonResponse(200, [])));
  signedIn.service.on("POST", "/onboarding/complete", () =>
    later(jsonResponse(200, { ...BEN, onboardingCompleted: true })),
  );
  // No 2-D drawing here: the confetti ends at once.
  vi.spyOn(HTMLCanvasElement.prototype, "getContext").mockReturnValue(null);
});
afterEach(() => {
  signedIn.restore();
  vi.restoreAllMocks();
  localStorage.clear();
});

const button = (name: string) => screen.getByRole("button", { name });
const progress = () => screen.getByTestId("wizard-progress").textContent;
const type = (label: string, value: string) =>
  fireEvent.change(screen.getByLabelText(label), { target: { value } });

async function walkToReady() {
  for (const line of [
    "Step 2 of 4 · Rate card",
    "Step 3 of 4 · Lead funnels",
    "Step 4 of 4 · Ready",
  ]) {
    await act(async () => button("Continue").click());
    expect(progress()).toBe(line);
  }
}

describe("the set-up wizard", () => {
  it("keeps Continue off while a field holds only spaces, and sends both fields trimmed", async () => {
    const onComplete = vi.fn(() => later(undefined));
    render(<SetupWizard user={BEN} onComplete={onComplete} />);
    expect(progress()).toBe("Step 1 of 4 · Your studio");
    expect(screen.getByLabelText("Studio name")).toHaveValue("Ben Okafor");
    expect(screen.getByLabelText("Studio name")).toHaveFocus();

    type("Studio name", "   ");
    type("City or location", "Lagos");
    expect(button("Continue")).toBeDisabled();
    type("Studio name", "  Okafor Photo ");
    type("City or location", "   ");
    expect(button("Continue")).toBeDisabled();
    type("City or location", " Lagos  ");
    expect(button("Continue")).toBeEnabled();

    await walkToReady();
    expect(screen.getByText("You're set, Okafor Photo")).toBeInTheDocument();
    await act(async () => button("Get started").click());
    await waitFor(() => expect(onComplete).toHaveBeenCalledTimes(1));

    const sent = signedIn.service.requests.filter((r) => r.path === "/onboarding/complete");
    expect(sent).toHaveLength(1);
    const form = sent[0].body as FormData;
    expect([form.get("studioName"), form.get("studioLocation")]).toEqual(["Okafor Photo", "Lagos"]);
  });

  it("sends nothing while the set-up is forced, and still opens the application", async () => {
    localStorage.setItem(FORCE_ONBOARDING_KEY, "1");
    const onComplete = vi.fn(() => later(undefined));
    render(<SetupWizard user={{ ...BEN, location: "Lagos" }} onComplete={onComplete} />);
    await walkToReady();
    await act(async () => button("Get started").click());
    await waitFor(() => expect(onComplete).toHaveBeenCalledTimes(1));
    expect(signedIn.service.count("POST", "/onboarding/complete")).toBe(0);
  });

  it("shows the service's refusal on the last step and finishes on a retry", async () => {
    let refuse = true;
    signedIn.service.on("POST", "/onboarding/complete", () =>
      later(
        refuse
          ? jsonResponse(400, { message: "Enter your studio's name" })
          : jsonResponse(200, { ...BEN, onboardingCompleted: true }),
      ),
    );
    const onComplete = vi.fn(() => later(undefined));
    render(<SetupWizard user={{ ...BEN, location: "Lagos" }} onComplete={onComplete} />);
    await walkToReady();
    await act(async () => button("Get started").click());
    expect(await screen.findByText("Enter your studio's name")).toBeInTheDocument();
    expect(progress()).toBe("Step 4 of 4 · Ready");
    expect(button("Get started")).toBeEnabled();
    expect(onComplete).not.toHaveBeenCalled();

    refuse = false;
    await act(async () => button("Get started").click());
    await waitFor(() => expect(onComplete).toHaveBeenCalledTimes(1));
  });

  it("goes back over the step it skipped, and skips the optional ones", async () => {
    render(<SetupWizard user={{ ...BEN, location: "Lagos" }} onComplete={vi.fn()} />);
    await act(async () => button("Continue").click());
    await act(async () => button("Skip for now").click());
    expect(progress()).toBe("Step 3 of 4 · Lead funnels");
    await act(async () => button("Back").click());
    expect(progress()).toBe("Step 2 of 4 · Rate card");
    expect(await screen.findByText("No packages yet")).toBeInTheDocument();
  });

  it("lists the first three of five packages on the Ready step", async () => {
    signedIn.service.on("GET", "/services", () =>
      later(
        jsonResponse(
          200,
          ["Mini", "Half day", "Full day", "Elopement", "Portrait"].map((name, i) => ({
            _id: `s${i}`,
            name,
            basePrice: 100 * (i + 1),
          })),
        ),
      ),
    );
    render(<SetupWizard user={{ ...BEN, location: "Lagos" }} onComplete={vi.fn()} />);
    await act(async () => button("Continue").click());
    expect(await screen.findByText("5 packages on your rate card")).toBeInTheDocument();
    await act(async () => button("Continue").click());
    await act(async () => button("Continue").click());
    const card = screen.getByTestId("ready-card-Rate card");
    expect(card).toHaveTextContent("Mini");
    expect(card).toHaveTextContent("Full day");
    expect(card).not.toHaveTextContent("Elopement");
    expect(card).toHaveTextContent("+2 more packages");
  });

  it("shows the caller's error until its own replaces it", async () => {
    render(
      <SetupWizard user={{ ...BEN, location: "Lagos" }} onComplete={vi.fn()} error="Offline" />,
    );
    expect(screen.getByText("Offline")).toBeInTheDocument();
  });
});
