import { render, screen, within } from "@testing-library/react";
import { StatesGallery } from "./states_gallery";

describe("StatesGallery", () => {
  it("shows the six panels in order with their fixed texts", () => {
    render(<StatesGallery />);
    expect(
      screen.getByRole("heading", { name: "Six states — compare side by side" }),
    ).toBeInTheDocument();
    expect(screen.getByText("Each panel 380px • Nobra tokens")).toBeInTheDocument();
    const panels = screen.getAllByRole("region");
    expect(panels.map((p) => p.getAttribute("aria-label"))).toEqual([
      "1. Sign In",
      "2. Loading",
      "3. Ready for final edits",
      "4. Uploading",
      "5. Failures",
      "6. Complete",
    ]);
    expect(
      within(panels[0]).getByRole("button", { name: "Continue with Google" }),
    ).toBeInTheDocument();
    expect(within(panels[1]).getByText("Jane D.")).toBeInTheDocument();
    expect(
      within(panels[2]).getByText("RAW (CR3, NEF, ARW, RAF…), JPEG, TIFF, PSD"),
    ).toBeInTheDocument();
    expect(within(panels[3]).getByText("3 of 4 files")).toBeInTheDocument();
    expect(within(panels[3]).getByText("Queued")).toBeInTheDocument();
    expect(within(panels[4]).getByText("Network error — attempt 3 of 3")).toBeInTheDocument();
    expect(within(panels[5]).getByText("1.2 GB")).toBeInTheDocument();
  });
});
