import { render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { SegmentedFilter } from "./segmented_filter";

describe("SegmentedFilter", () => {
  it("shows counts above zero only and reports the pressed option", async () => {
    const onChange = vi.fn();
    render(
      <SegmentedFilter
        aria-label="Status"
        value="all"
        onChange={onChange}
        options={[
          { value: "all", label: "All", count: 12 },
          { value: "new", label: "New", count: 0 },
          { value: "ready", label: "Ready" },
        ]}
      />,
    );
    const group = screen.getByRole("group", { name: "Status" });
    const buttons = within(group).getAllByRole("button");
    expect(buttons.map((b) => b.getAttribute("aria-pressed"))).toEqual(["true", "false", "false"]);
    expect(
      within(group)
        .getAllByTestId("segment-count")
        .map((b) => b.textContent),
    ).toEqual(["12"]);
    await userEvent.click(buttons[1]);
    expect(onChange).toHaveBeenCalledWith("new");
  });
});
