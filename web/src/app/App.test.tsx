import { act, render, screen, waitFor } from "@testing-library/react";
import { installFakeShell, type FakeShell } from "../lib/native/testing";
import { saveAuthTokens } from "../lib";
import {
  installFakeFetch,
  jsonResponse,
  tokenExpiringIn,
  type FakeFetch,
} from "../lib/testing/fake_fetch";
import { MainWindowRoot } from "./main_window_root";

let shell: FakeShell;
let service: FakeFetch;

beforeEach(() => {
  localStorage.clear();
  shell = installFakeShell();
  shell.handle("app.version", () => "0.5.3");
  shell.handle("deep-link.get_current", () => null);
  shell.handle("updater.check", () => null);
  service = installFakeFetch();
  service.on("GET", "/me", () =>
    jsonResponse(200, {
      _id: "user-ana",
      name: "Ana Reyes",
      studioName: "North Light Studio",
      onboardingCompleted: true,
    }),
  );
  service.on("GET", "/money/payment-settings", () => jsonResponse(200, { currency_code: "USD" }));
});
afterEach(() => {
  window.history.replaceState(null, "", "/");
  vi.unstubAllGlobals();
  shell.restore();
});

const renderRoot = () => render(<MainWindowRoot />);

describe("App (temporary root)", () => {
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
    await waitFor(() => expect(service.count("GET", "/money/payment-settings")).toBe(1));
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
});
