import { render, screen } from "@testing-library/react";
import { SelectField } from "../select_field/select_field";
import { TextField } from "./text_field";

describe("fields", () => {
  it("derive their id from the label and show the error in place of the hint", () => {
    render(
      <>
        <TextField label="Client  full name" hint="As on the invoice" error="Required" />
        <SelectField label="Event type" hint="Pick one">
          <option>Wedding</option>
        </SelectField>
      </>,
    );
    const input = screen.getByLabelText("Client full name");
    expect(input).toHaveAttribute("id", "client-full-name");
    expect(input).toHaveAttribute("aria-invalid", "true");
    expect(screen.getByText("Required")).toBeInTheDocument();
    expect(screen.queryByText("As on the invoice")).not.toBeInTheDocument();

    const select = screen.getByLabelText("Event type");
    expect(select).toHaveAttribute("id", "event-type");
    expect(select).toHaveClass("nobra-select");
    expect(screen.getByText("Pick one")).toBeInTheDocument();
  });

  it("keeps a given id and passes other attributes to the input", () => {
    render(<TextField id="email" label="E-mail" placeholder="you@studio.com" />);
    expect(screen.getByPlaceholderText("you@studio.com")).toHaveAttribute("id", "email");
  });
});
