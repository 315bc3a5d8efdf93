import { render, screen } from "@testing-library/react";
import { Pagination } from "./pagination";

describe("Pagination", () => {
  it.each([
    [0, 3, "1 / 3", true, false],
    [1, 3, "2 / 3", false, false],
    [2, 3, "3 / 3", false, true],
    [0, 1, "1 / 1", true, true],
  ])("page %i of %i shows %j", (page, pageCount, text, previousDisabled, nextDisabled) => {
    render(
      <Pagination
        page={page}
        pageCount={pageCount}
        onPageChange={() => {}}
        rangeLabel="1–20 of 48"
      />,
    );
    expect(screen.getByText(text)).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Previous page" }).hasAttribute("disabled")).toBe(
      previousDisabled,
    );
    expect(screen.getByRole("button", { name: "Next page" }).hasAttribute("disabled")).toBe(
      nextDisabled,
    );
  });
});
