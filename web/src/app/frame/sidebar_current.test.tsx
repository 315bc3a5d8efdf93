// One sidebar entry is current at a time: while the studio settings cover the area, theirs.
import { fireEvent, render, screen, within } from "@testing-library/react";
import { WindowRoot } from "../start/window_root";
import { windowRoute } from "../lib";
import { signInMainWindowForEachTest } from "../lib/testing";
import "../root/signed_in_app";

signInMainWindowForEachTest();

const currentEntries = () =>
  [...within(screen.getByTestId("sidebar")).getAllByRole("button")]
    .filter((button) => button.getAttribute("aria-current") === "page")
    .map((button) => button.dataset.testid);

describe("the sidebar's current entry", () => {
  it("is Studio settings alone while they are open, and the area again once they close", async () => {
    render(<WindowRoot route={windowRoute("")} />);
    fireEvent.click(await screen.findByTestId("sidebar-money"));
    expect(currentEntries()).toEqual(["sidebar-money"]);

    fireEvent.click(screen.getByTestId("sidebar-studio-settings"));
    await screen.findByTestId("studio-settings-menu");
    expect(currentEntries()).toEqual(["sidebar-studio-settings"]);

    fireEvent.click(await screen.findByLabelText("Close studio settings"));
    expect(currentEntries()).toEqual(["sidebar-money"]);
  });
});
