// The dashboard's links into other areas remember where they came from: the screen they open
// offers "Back to Dashboard", and it leads home.
import { fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { jsonResponse } from "../../lib/testing/fake_fetch";
import { WindowRoot } from "../start/window_root";
import { windowRoute } from "../lib";
import { signInMainWindowForEachTest } from "../lib/testing";
import "../root/signed_in_app";

const fakes = signInMainWindowForEachTest();

beforeEach(() => {
  fakes.service.on("GET", "/money/dashboard", () =>
    jsonResponse(200, { totalReceivable: 1200, receivableBookingCount: 1 }),
  );
});

describe("a link from the dashboard", () => {
  it.each([
    ["Money", "Outstanding", "money"],
    ["Upcoming shoots", "New booking", "collaboration"],
  ])("%s: %s opens %s with the way back", async (section, link, area) => {
    render(<WindowRoot route={windowRoute("")} />);
    const part = await screen.findByRole("region", { name: section });
    const linkButton = await within(part).findByRole("button", { name: new RegExp(link) });
    await waitFor(() => expect(linkButton).toBeEnabled());
    fireEvent.click(linkButton);
    // The area element is there from the start (as "home"): wait for it to change.
    await waitFor(() => expect(screen.getByTestId("area")).toHaveAttribute("data-area", area));
    fireEvent.click(await screen.findByRole("button", { name: /Back to Dashboard/ }));
    await waitFor(() => expect(screen.getByTestId("area")).toHaveAttribute("data-area", "home"));
  });

  it("leads nowhere into Money or People for an account that shows neither", async () => {
    fakes.service.on("GET", "/me", () =>
      jsonResponse(200, {
        _id: "user-ana",
        name: "Ana Reyes",
        studioName: "North Light Studio",
        onboardingCompleted: true,
        can_create_own_bookings: false,
      }),
    );
    render(<WindowRoot route={windowRoute("")} />);
    const money = await screen.findByRole("region", { name: "Money" });
    await within(money).findByText("Outstanding");
    expect(within(money).queryByRole("button", { name: /Outstanding|Overdue/ })).toBeNull();
  });
});
