import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import type { FakeShell } from "../../lib/native/testing";
import { saveAuthTokens, type StudioMembership } from "../../lib";
import { jsonResponse, tokenExpiringIn, type FakeFetch } from "../../lib/testing/fake_fetch";
import { WindowRoot } from "../start/window_root";
import { windowRoute } from "../lib";
import { preloadSignedInApp } from "../App";
import { installMainWindowFakes } from "../lib/testing";
import "../root/signed_in_app";

let shell: FakeShell;
let service: FakeFetch;

beforeAll(async () => {
  await preloadSignedInApp();
});

beforeEach(async () => {
  ({ shell, service } = installMainWindowFakes({
    _id: "user-ana",
    name: "Ana Reyes",
    studioName: "North Light Studio",
    onboardingCompleted: true,
  }));
  await saveAuthTokens({ token: tokenExpiringIn(3600), refreshToken: "R1" });
});
afterEach(() => {
  vi.unstubAllGlobals();
  shell.restore();
});

describe("leaving a studio in the team settings", () => {
  it("takes the studio out of the studio switcher at once", async () => {
    let memberships: StudioMembership[] = [
      { id: "m-harbour", studio_name: "Harbour Weddings", default_role: "member" },
    ];
    service.on("GET", "/team-members/memberships", () => jsonResponse(200, memberships));
    service.on("GET", "/team-members", () => jsonResponse(200, []));
    service.on("POST", "/team-members/memberships/m-harbour/leave", () => {
      memberships = [];
      return new Response(null, { status: 204 });
    });

    render(<WindowRoot route={windowRoute("")} />);
    expect(await screen.findByTestId("workspace-switcher")).toBeInTheDocument();
    fireEvent.click(screen.getByTestId("sidebar-studio-settings"));
    fireEvent.click(await screen.findByRole("button", { name: /Team/ }));
    const team = await screen.findByTestId("team-settings");
    fireEvent.click(await within(team).findByRole("button", { name: "Leave" }));
    const confirm = await screen.findByRole("dialog", { name: "Leave studio?" });
    fireEvent.click(within(confirm).getByRole("button", { name: "Leave" }));
    expect(await screen.findByText("Left Harbour Weddings")).toBeInTheDocument();

    // Without another studio the switcher goes; before, the studio left stayed on offer.
    await waitFor(() => expect(screen.queryByTestId("workspace-switcher")).toBeNull());
    await act(async () => {});
  });
});
