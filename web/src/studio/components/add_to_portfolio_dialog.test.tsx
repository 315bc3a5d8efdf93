import { fireEvent, render, screen } from "@testing-library/react";
import { AddToPortfolioDialog } from "./add_to_portfolio_dialog";

function renderDialog(freeSlots: number) {
  const calls: string[] = [];
  render(
    <AddToPortfolioDialog
      open
      onClose={() => calls.push("close")}
      onUploadFromComputer={() => calls.push("upload")}
      onChooseFromGallery={() => calls.push("gallery")}
      freeSlots={freeSlots}
    />,
  );
  return calls;
}

const choice = (name: string) => screen.getByRole("button", { name: new RegExp(`^${name}`) });

describe("the add-to-portfolio dialog", () => {
  it.each([
    ["Upload from computer", "upload"],
    ["Choose from gallery", "gallery"],
  ])("%s closes the dialog before it acts", (name, action) => {
    const calls = renderDialog(3);
    fireEvent.click(choice(name));
    expect(calls).toEqual(["close", action]);
  });

  it("offers neither source when the page is full", () => {
    const calls = renderDialog(0);
    expect(screen.getByText("Portfolio is full — remove a photo to add more.")).toBeVisible();
    for (const name of ["Upload from computer", "Choose from gallery"]) {
      expect(choice(name)).toBeDisabled();
    }
    expect(calls).toEqual([]);
  });

  it("marks each source with its kit icon, hidden from assistive technology", () => {
    renderDialog(1);
    for (const name of ["Upload from computer", "Choose from gallery"]) {
      const icon = choice(name).querySelector("svg");
      expect(icon).not.toBeNull();
      expect(icon).toHaveAttribute("aria-hidden", "true");
    }
  });
});
