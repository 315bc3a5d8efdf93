import { fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { Stepper, type StepperProps } from "./stepper";

function Controlled(
  props: Partial<StepperProps> & { initial: number; onReport?: (n: number) => void },
) {
  const { initial, onReport, ...rest } = props;
  const [value, setValue] = useState(initial);
  return (
    <Stepper
      label="guests"
      {...rest}
      value={value}
      onChange={(next) => {
        onReport?.(next);
        setValue(next);
      }}
    />
  );
}

describe("Stepper", () => {
  it("steps a fractional value to whole numbers", async () => {
    const onReport = vi.fn();
    render(<Controlled initial={2.5} allowFractional onReport={onReport} />);
    await userEvent.click(screen.getByRole("button", { name: "Decrease guests" }));
    expect(onReport).toHaveBeenLastCalledWith(2);
    render(<Controlled initial={2.5} allowFractional onReport={onReport} label="hours" />);
    await userEvent.click(screen.getByRole("button", { name: "Increase hours" }));
    expect(onReport).toHaveBeenLastCalledWith(3);
  });

  it("disables each button at its bound", () => {
    render(<Controlled initial={1} max={3} />);
    expect(screen.getByRole("button", { name: "Decrease guests" })).toBeDisabled();
    expect(screen.getByRole("button", { name: "Increase guests" })).toBeEnabled();
    render(<Controlled initial={3} max={3} label="rooms" />);
    expect(screen.getByRole("button", { name: "Increase rooms" })).toBeDisabled();
  });

  it("clamps typed numbers and reports only changes", () => {
    const onReport = vi.fn();
    render(<Controlled initial={5} max={20} onReport={onReport} />);
    const field = screen.getByRole("textbox", { name: "guests" });
    fireEvent.change(field, { target: { value: "5" } });
    expect(onReport).not.toHaveBeenCalled();
    fireEvent.change(field, { target: { value: "75" } });
    expect(onReport).toHaveBeenLastCalledWith(20);
    fireEvent.change(field, { target: { value: "" } });
    expect(onReport).toHaveBeenCalledTimes(1);
    fireEvent.blur(field);
    expect(field).toHaveValue("20");
  });

  it("lets a fractional number be typed through its trailing point", async () => {
    const onReport = vi.fn();
    render(<Controlled initial={1} allowFractional onReport={onReport} />);
    const field = screen.getByRole("textbox", { name: "guests" });
    await userEvent.clear(field);
    await userEvent.type(field, "2.5");
    expect(onReport).toHaveBeenLastCalledWith(2.5);
    expect(field).toHaveValue("2.5");
  });

  it("changes nothing while disabled", () => {
    const onChange = vi.fn();
    render(<Stepper label="guests" value={4} onChange={onChange} disabled />);
    fireEvent.change(screen.getByRole("textbox"), { target: { value: "9" } });
    expect(onChange).not.toHaveBeenCalled();
    expect(screen.getByRole("button", { name: "Increase guests" })).toBeDisabled();
  });
});
