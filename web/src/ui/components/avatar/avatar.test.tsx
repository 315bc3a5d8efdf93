import { fireEvent, render, screen } from "@testing-library/react";
import { Avatar } from "./avatar";

describe("Avatar", () => {
  it("falls back to initials on the name's tone and retries a new src", () => {
    const { rerender } = render(<Avatar name="Ada Lovelace" src="https://img.test/a.jpg" />);
    fireEvent.error(screen.getByRole("img", { name: "Ada Lovelace" }));
    const fallback = screen.getByRole("img", { name: "Ada Lovelace" });
    expect(fallback).toHaveTextContent("AL");
    expect(fallback.className).toMatch(/bg-nobra-\w+-soft/);

    rerender(<Avatar name="Ada Lovelace" src="https://img.test/b.jpg" />);
    expect(screen.getByRole("img", { name: "Ada Lovelace" }).tagName).toBe("IMG");
  });

  it("uses the primary soft colour for a primary-tone name", () => {
    render(<Avatar name="" />);
    const avatar = screen.getByText("?");
    expect(avatar).toHaveClass("bg-nobra-primary-soft", "text-nobra-primary");
  });

  it("shows a person's leading initials when asked, on the same tone", () => {
    render(
      <>
        <Avatar name="Maria de Souza" />
        <Avatar name="Maria de Souza" initialsRule="leading" />
      </>,
    );
    const [kit, person] = screen.getAllByRole("img", { name: "Maria de Souza" });
    expect(kit).toHaveTextContent("MS");
    expect(person).toHaveTextContent("MD");
    expect(person.className).toBe(kit.className);
  });
});
