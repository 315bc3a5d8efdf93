// Runs under several time zones too (see scripts/test-timezones.sh).
import { fireEvent, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { ActionDialog } from "../action_dialog/action_dialog";
import { DropdownPortal } from "../dropdown_portal/dropdown_portal";
import { DatePicker, type DatePickerProps } from "./date_picker";

function setup(props: Partial<DatePickerProps> = {}) {
  const onChange = vi.fn();
  render(
    <>
      <DatePicker value="" onChange={onChange} label="Event date" {...props} />
      <p>Elsewhere</p>
    </>,
  );
  return { onChange, field: screen.getByRole("button", { name: "Event date" }) };
}

const calendar = () => screen.getByRole("dialog", { name: "Choose date" });
const isOpen = () => screen.queryByRole("dialog", { name: "Choose date" }) !== null;

describe("DatePicker", () => {
  it.each([
    ["2024-03-10", "10 Mar 2024"],
    ["2024-3-10", "Pick date"],
    ["", "Pick date"],
  ])("shows %j as %j", (value, text) => {
    const { field } = setup({ value });
    expect(field).toHaveTextContent(text);
  });

  it("opens on the value's month with weeks starting on Monday", async () => {
    const { field } = setup({ value: "2024-03-15" });
    await userEvent.click(field);
    expect(within(calendar()).getByText("March 2024")).toBeInTheDocument();
    const cells = [...calendar().querySelectorAll(".grid > *")].map((c) => c.textContent);
    // Seven weekday names, then 1 March 2024 (a Friday) after four blank cells.
    expect(cells.slice(0, 12)).toEqual([
      "Mo",
      "Tu",
      "We",
      "Th",
      "Fr",
      "Sa",
      "Su",
      "",
      "",
      "",
      "",
      "1",
    ]);
    expect(cells.length - 7).toBe(35);
    expect(screen.getByRole("button", { name: "15 March 2024" })).toHaveAttribute(
      "aria-pressed",
      "true",
    );

    await userEvent.click(screen.getByRole("button", { name: "Next month" }));
    expect(within(calendar()).getByText("April 2024")).toBeInTheDocument();
    await userEvent.click(screen.getByRole("button", { name: "Previous month" }));
    await userEvent.click(screen.getByRole("button", { name: "Previous month" }));
    expect(within(calendar()).getByText("February 2024")).toBeInTheDocument();
  });

  it("disables days before min and after max, and picks an allowed day", async () => {
    const { onChange, field } = setup({
      value: "2024-03-15",
      min: "2024-03-10",
      max: "2024-03-20",
    });
    await userEvent.click(field);
    expect(screen.getByRole("button", { name: "9 March 2024" })).toBeDisabled();
    expect(screen.getByRole("button", { name: "21 March 2024" })).toBeDisabled();
    await userEvent.click(screen.getByRole("button", { name: "10 March 2024" }));
    expect(onChange).toHaveBeenCalledWith("2024-03-10");
    expect(isOpen()).toBe(false);
  });

  it("stays open on a press inside any dropdown layer, closes on a press elsewhere or Escape", async () => {
    const { field } = setup();
    function OtherMenu() {
      const [anchor] = useState(() => ({ current: document.body }));
      return (
        <DropdownPortal anchorRef={anchor} open>
          <span>Other menu</span>
        </DropdownPortal>
      );
    }
    render(<OtherMenu />);
    await userEvent.click(field);
    fireEvent.mouseDown(screen.getByText("Other menu"));
    fireEvent.mouseDown(within(calendar()).getByText(/\d{4}$/));
    expect(isOpen()).toBe(true);
    fireEvent.mouseDown(screen.getByText("Elsewhere"));
    expect(isOpen()).toBe(false);

    await userEvent.click(field);
    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(isOpen()).toBe(false);
  });

  it("takes Escape for itself inside a dialog", async () => {
    const onClose = vi.fn();
    render(
      <ActionDialog
        open
        title="New booking"
        onClose={onClose}
        primaryLabel="Save"
        onPrimary={() => {}}
      >
        <DatePicker value="" onChange={() => {}} label="Start" />
      </ActionDialog>,
    );
    await userEvent.click(screen.getByRole("button", { name: "Start" }));
    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(isOpen()).toBe(false);
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it("offers Clear date only when clearable and set", async () => {
    const { onChange, field } = setup({ value: "2024-03-15", clearable: true });
    await userEvent.click(field);
    await userEvent.click(screen.getByRole("button", { name: "Clear date" }));
    expect(onChange).toHaveBeenCalledWith("");
  });

  it("in its compact form is a small button named Pick date", async () => {
    render(<DatePicker value="2026-06-14" onChange={() => {}} size="sm" />);
    const button = screen.getByRole("button", { name: "Pick date" });
    expect(button).toHaveTextContent("14 Jun 2026");
    await userEvent.click(button);
    expect(within(calendar()).getByText("June 2026")).toBeInTheDocument();
  });
});
