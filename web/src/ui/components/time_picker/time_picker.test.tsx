import { act, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { labelPoint } from "../../lib/clock_dial";
import { TimePicker, type TimePickerProps } from "./time_picker";

function setup(props: Partial<TimePickerProps> = {}) {
  const onChange = vi.fn();
  render(
    <>
      <TimePicker value="" onChange={onChange} {...props} />
      <p>Elsewhere</p>
    </>,
  );
  return { onChange, field: screen.getByRole("button", { name: props.label ?? "Pick time" }) };
}

/** Presses the dial on label i (0 is 12 o'clock), as the pointer would. */
function pressDial(i: number) {
  const dial = screen.getByRole("img", { name: /dial/ });
  dial.getBoundingClientRect = () => new DOMRect(0, 0, 440, 440); // drawn at twice its size
  const { x, y } = labelPoint(i);
  fireEvent.pointerDown(dial, { clientX: x * 2, clientY: y * 2, pointerId: 1 });
  fireEvent.pointerUp(dial, { pointerId: 1 });
}

describe("TimePicker", () => {
  it.each([
    ["14:30", "2:30 PM"],
    ["00:05", "12:05 AM"],
    ["12:00", "12:00 PM"],
    ["9:30", "Select time"],
    ["", "Select time"],
  ])("shows %j as %j", (value, text) => {
    const { field } = setup({ value });
    expect(field).toHaveTextContent(text);
  });

  it("opened on an empty value reports nothing on Done without a pick", async () => {
    const { onChange, field } = setup();
    await userEvent.click(field);
    expect(screen.getByRole("button", { name: "Choose hour" })).toHaveTextContent("09");
    await userEvent.click(screen.getByRole("button", { name: "Done" }));
    expect(onChange).not.toHaveBeenCalled();
    expect(screen.queryByRole("dialog", { name: "Choose time" })).not.toBeInTheDocument();
  });

  it("with PM selected, picking only the hour 3 reports 15:00", async () => {
    const { onChange, field } = setup();
    await userEvent.click(field);
    await userEvent.click(screen.getByRole("button", { name: "PM" }));
    pressDial(3);
    // The dial moves on to minutes at once.
    expect(screen.getByRole("img", { name: "Minute dial" })).toBeInTheDocument();
    await userEvent.click(screen.getByRole("button", { name: "Done" }));
    expect(onChange).toHaveBeenCalledWith("15:00");
  });

  it("reports a set value unchanged, and the hour and minute picked on the dial", async () => {
    const { onChange, field } = setup({ value: "14:30" });
    await userEvent.click(field);
    await userEvent.click(screen.getByRole("button", { name: "Done" }));
    expect(onChange).toHaveBeenLastCalledWith("14:30");

    await userEvent.click(field);
    pressDial(0); // 12 in the afternoon
    pressDial(11); // 55 minutes
    await userEvent.click(screen.getByRole("button", { name: "AM" }));
    await userEvent.click(screen.getByRole("button", { name: "Done" }));
    expect(onChange).toHaveBeenLastCalledWith("00:55");
  });

  it("drops the pending choice on an outside press or Escape", async () => {
    const { onChange, field } = setup({ value: "08:00" });
    await userEvent.click(field);
    pressDial(5);
    fireEvent.mouseDown(screen.getByText("Elsewhere"));
    expect(screen.queryByRole("dialog", { name: "Choose time" })).not.toBeInTheDocument();

    await userEvent.click(field);
    pressDial(5);
    act(() => void fireEvent.keyDown(document.body, { key: "Escape" }));
    expect(screen.queryByRole("dialog", { name: "Choose time" })).not.toBeInTheDocument();
    expect(onChange).not.toHaveBeenCalled();
  });

  it("clears a set value when clearable", async () => {
    const { onChange, field } = setup({ value: "08:00", clearable: true });
    await userEvent.click(field);
    await userEvent.click(screen.getByRole("button", { name: "Clear" }));
    expect(onChange).toHaveBeenCalledWith("");
  });

  it("lists busy ranges, and a double click copies the start into the pending choice", async () => {
    const { onChange, field } = setup({
      busyRanges: [{ start: "13:00", end: "15:30", title: "Smith wedding" }],
    });
    await userEvent.click(field);
    const busy = screen.getByRole("button", {
      name: "13:00 to 15:30 is busy. Double-click to override.",
    });
    expect(busy).toHaveTextContent("1:00 PM – 3:30 PM");
    expect(busy).toHaveAttribute(
      "title",
      "Not available — Smith wedding. Double-click to override.",
    );
    await userEvent.dblClick(busy);
    await userEvent.click(screen.getByRole("button", { name: "Done" }));
    expect(onChange).toHaveBeenCalledWith("13:00");
  });
});
