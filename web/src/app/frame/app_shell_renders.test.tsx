// How often the frame itself draws: typing in a screen's own field must not redraw it.
import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { installFakeShell, type FakeShell } from "../../lib/native/testing";
import { saveAuthTokens } from "../../lib";
import { installFakeFetch, jsonResponse, tokenExpiringIn } from "../../lib/testing/fake_fetch";
import { WindowRoot } from "../start/window_root";
import { windowRoute } from "../lib";
import { preloadSignedInApp } from "../App";
import "../root/signed_in_app";
import "../../galleries";

// The frame calls the dock badge hook once per drawing: counting its calls counts the frame's.
const frameDraws = vi.hoisted(() => ({ count: 0 }));
vi.mock("../palette/use_dock_badge", async (importOriginal) => {
  const actual = await importOriginal<typeof import("../palette/use_dock_badge")>();
  return {
    ...actual,
    useDockBadge: (count: number) => {
      frameDraws.count += 1;
      return actual.useDockBadge(count);
    },
  };
});

const GROUPS = Array.from({ length: 6 }, (_, i) => ({
  booking: { id: `b${i}`, name: `Booking ${i}`, client_name: `Client ${i}`, is_shared: false },
  events: [{ id: `e${i}`, name: `Gallery ${i}`, status: "pending", updated_at: "2026-01-02" }],
}));

let shell: FakeShell;

beforeAll(async () => {
  await preloadSignedInApp();
});

beforeEach(() => {
  localStorage.clear();
  shell = installFakeShell();
  shell.handle("app.version", () => "0.5.3");
  shell.handle("deep-link.get_current", () => null);
  shell.handle("updater.check", () => null);
  const service = installFakeFetch();
  service.on("GET", "/me", () =>
    jsonResponse(200, { _id: "user-ana", name: "Ana Reyes", onboardingCompleted: true }),
  );
  service.on("GET", "/money/payment-settings", () => jsonResponse(200, { currency_code: "USD" }));
  service.on("GET", "/selections", () =>
    jsonResponse(200, { total: GROUPS.length, has_more: false, items: GROUPS }),
  );
});
afterEach(() => {
  vi.unstubAllGlobals();
  shell.restore();
});

describe("the frame's drawings", () => {
  it("stay put while the gallery search is typed; only the galleries screen follows", async () => {
    await saveAuthTokens({ token: tokenExpiringIn(3600), refreshToken: "R1" });
    render(<WindowRoot route={windowRoute("")} />);
    fireEvent.click(await screen.findByTestId("sidebar-selections"));
    await waitFor(() => expect(screen.getAllByTestId("gallery-card")).toHaveLength(GROUPS.length));
    const search = screen.getByLabelText("Search galleries");

    const before = frameDraws.count;
    act(() => {
      for (const text of ["B", "Bo", "Boo", "Book"])
        fireEvent.change(search, { target: { value: text } });
    });
    expect(search).toHaveValue("Book");
    expect(frameDraws.count).toBe(before);
    // Clearing shows every gallery again without the frame either.
    act(() => void fireEvent.click(screen.getByLabelText("Clear search")));
    expect(search).toHaveValue("");
    expect(frameDraws.count).toBe(before);
  });
});
