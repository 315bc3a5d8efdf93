import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import type { FakeShell } from "../lib/native/testing";
import { saveAuthTokens } from "../lib";
import { jsonResponse, tokenExpiringIn, type FakeFetch } from "../lib/testing/fake_fetch";
import { WindowRoot } from "./start/window_root";
import { windowRoute } from "./lib";
import { FORCE_ONBOARDING_KEY } from "../onboarding";
import { preloadSignedInApp } from "./App";
import { installMainWindowFakes } from "./lib/testing";
// The signed-in application and the cover editor are chunks of their own: read here, with the
// test file, so a test's waiting covers the screen, not the first transform of half the page.
import "./root/signed_in_app";
import "../galleries";

let shell: FakeShell;
let service: FakeFetch;

beforeAll(async () => {
  await preloadSignedInApp();
});

beforeEach(() => {
  ({ shell, service } = installMainWindowFakes({
    _id: "user-ana",
    name: "Ana Reyes",
    studioName: "North Light Studio",
    onboardingCompleted: true,
  }));
});
afterEach(() => {
  window.history.replaceState(null, "", "/");
  vi.unstubAllGlobals();
  shell.restore();
});

const renderRoot = (hash = "") => render(<WindowRoot route={windowRoute(hash)} />);
const signIn = () => saveAuthTokens({ token: tokenExpiringIn(3600), refreshToken: "R1" });

/** Through the set-up's four steps with what is already filled in, and "Get started". */
async function finishWizard() {
  for (let i = 0; i < 3; i += 1) {
    await act(async () => screen.getByRole("button", { name: "Continue" }).click());
  }
  await act(async () => screen.getByRole("button", { name: "Get started" }).click());
}

describe("the main window's root", () => {
  it("shows the splash while the session loads, then the sign-in screen", async () => {
    renderRoot();
    expect(screen.getByTestId("splash-screen")).toBeInTheDocument();
    expect(await screen.findByText("Continue with Google")).toBeInTheDocument();
    expect(screen.queryByTestId("splash-screen")).toBeNull();
  });

  it("shows who is signed in, with the studio's currency loaded", async () => {
    await saveAuthTokens({ token: tokenExpiringIn(3600), refreshToken: "R1" });
    renderRoot();
    expect(await screen.findByText("Signed in as Ana Reyes")).toBeInTheDocument();
    // One for the currency, one for Home's set-up checklist.
    await waitFor(() => expect(service.count("GET", "/money/payment-settings")).toBe(2));
  });

  it("shows the design page for ?states=1 even when nobody is signed in", async () => {
    window.history.replaceState(null, "", "/?states=1");
    renderRoot();
    expect(screen.queryByTestId("splash-screen")).toBeNull();
    expect(screen.queryByTestId("sign-in-screen")).toBeNull();
    expect(screen.getByText("Six states — compare side by side")).toBeInTheDocument();
    // The main window's updater runs under every root.
    await waitFor(() => expect(shell.calls.some((c) => c.cmd === "updater.check")).toBe(true));
    await act(async () => {});
  });

  it("shows the frame on the Dashboard with the sidebar once signed in", async () => {
    await signIn();
    renderRoot();
    expect(await screen.findByTestId("home-dashboard")).toBeInTheDocument();
    expect(screen.getByTestId("sidebar-home")).toHaveAttribute("aria-current", "page");
    expect(screen.getByTestId("sidebar-clients")).toBeInTheDocument();
    // One studio only: no switcher.
    expect(screen.queryByTestId("workspace-switcher")).toBeNull();
  });

  it("shows the set-up for a user who has not finished onboarding", async () => {
    service.on("GET", "/me", () =>
      jsonResponse(200, { _id: "user-ben", name: "Ben", onboardingCompleted: false }),
    );
    await signIn();
    renderRoot();
    expect(await screen.findByTestId("setup-wizard")).toBeInTheDocument();
    expect(screen.queryByTestId("app-shell")).toBeNull();
  });

  it("opens the frame once the set-up is finished and the refreshed user says so", async () => {
    let completed = false;
    service.on("GET", "/me", () =>
      jsonResponse(200, {
        _id: "user-ben",
        name: "Ben",
        location: "Lagos",
        onboardingCompleted: completed,
      }),
    );
    service.on("POST", "/onboarding/complete", () => {
      completed = true;
      return jsonResponse(200, { _id: "user-ben", onboardingCompleted: true });
    });
    await signIn();
    renderRoot();
    await screen.findByTestId("setup-wizard");
    await finishWizard();
    expect(await screen.findByTestId("app-shell")).toBeInTheDocument();
    expect(service.count("POST", "/onboarding/complete")).toBe(1);
  });

  it("shows a forced set-up once per run, then the frame without reloading the user", async () => {
    localStorage.setItem(FORCE_ONBOARDING_KEY, "1");
    await signIn();
    renderRoot();
    await screen.findByTestId("setup-wizard");
    fireEvent.change(screen.getByLabelText("City or location"), { target: { value: "Lisbon" } });
    const meReads = service.count("GET", "/me");
    await finishWizard();
    expect(await screen.findByTestId("app-shell")).toBeInTheDocument();
    expect(service.count("POST", "/onboarding/complete")).toBe(0);
    expect(service.count("GET", "/me")).toBe(meReads);
  });

  it("offers the rate-card import on the set-up's rate card step", async () => {
    localStorage.setItem(FORCE_ONBOARDING_KEY, "1");
    await signIn();
    renderRoot();
    await screen.findByTestId("setup-wizard");
    fireEvent.change(screen.getByLabelText("City or location"), { target: { value: "Lisbon" } });
    await act(async () => screen.getByRole("button", { name: "Continue" }).click());
    await act(async () =>
      screen.getByRole("button", { name: /Upload (another )?rate card/ }).click(),
    );
    expect(await screen.findByTestId("rate-card-drop-zone")).toBeInTheDocument();
  });

  it.each(["true", "yes", "0"])("opens the frame when the force flag reads %s", async (value) => {
    localStorage.setItem(FORCE_ONBOARDING_KEY, value);
    await signIn();
    renderRoot();
    expect(await screen.findByTestId("app-shell")).toBeInTheDocument();
    expect(screen.queryByTestId("setup-wizard")).toBeNull();
  });
});

describe("the window roots", () => {
  it.each([
    ["#/cover-editor?selectionId=s1&storageKey=k&eventTitle=Summer", "cover-editor-window"],
    ["#/album-editor?sessionId=abc", "album-editor-window"],
  ])("opens %s as its own window", async (hash, testId) => {
    renderRoot(hash);
    expect(await screen.findByTestId(testId)).toBeInTheDocument();
    expect(screen.queryByTestId("splash-screen")).toBeNull();
  });

  it.each(["#/cover-editor?selectionId=s1", "#/album-editor?sessionId="])(
    "opens the main application for the malformed %s",
    async (hash) => {
      renderRoot(hash);
      expect(screen.getByTestId("splash-screen")).toBeInTheDocument();
      expect(await screen.findByText("Continue with Google")).toBeInTheDocument();
    },
  );
});

describe("signing out", () => {
  it("takes the frame down once however often it is asked, and starts the next user afresh", async () => {
    await saveAuthTokens({ token: tokenExpiringIn(3600), refreshToken: "R1" });
    service.on("GET", "/team-members/memberships", () =>
      jsonResponse(200, [{ id: "membership-marsh", studio_name: "Marsh & Field" }]),
    );
    render(<WindowRoot route={windowRoute("")} />);
    expect(await screen.findByTestId("workspace-switcher")).toBeInTheDocument();
    await act(async () => {
      shell.fire("tray-sign-out");
      shell.fire("tray-sign-out");
    });
    expect(await screen.findByText("Continue with Google")).toBeInTheDocument();
    expect(screen.queryByTestId("app-shell")).toBeNull();
    expect(shell.secrets.has("auth_tokens")).toBe(false);
  });
});
