import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import type { StudioMembership } from "../../lib";
import { jsonResponse } from "../../lib/testing/fake_fetch";
import { WindowRoot } from "../start/window_root";
import { windowRoute } from "../lib";
import { signInMainWindowForEachTest } from "../lib/testing";
import "../root/signed_in_app";

const fakes = signInMainWindowForEachTest();

describe("leaving a studio in the team settings", () => {
  it("takes the studio out of the studio switcher at once", async () => {
    let memberships: StudioMembership[] = [
      { id: "m-harbour", studio_name: "Harbour Weddings", default_role: "member" },
    ];
    fakes.service.on("GET", "/team-members/memberships", () => jsonResponse(200, memberships));
    fakes.service.on("GET", "/team-members", () => jsonResponse(200, []));
    fakes.service.on("POST", "/team-members/memberships/m-harbour/leave", () => {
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
