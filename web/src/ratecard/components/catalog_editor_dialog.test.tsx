import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import { CurrencyProvider } from "../../ui";
import { newEditorForm, type EditorForm } from "../lib";
import { CatalogEditorDialog } from "./catalog_editor_dialog";

function renderEditor(initial: EditorForm, onSave = vi.fn(async () => true)) {
  const onClose = vi.fn();
  render(
    <CurrencyProvider enabled={false}>
      <CatalogEditorDialog initial={initial} isSaving={false} onSave={onSave} onClose={onClose} />
    </CurrencyProvider>,
  );
  return { onSave, onClose };
}

const duration = () => screen.getByTestId("duration-value").textContent;

describe("CatalogEditorDialog", () => {
  it("steps the duration by half hours between not set and 12 hours", () => {
    renderEditor(newEditorForm("package"));
    const less = screen.getByRole("button", { name: "Decrease duration by 30 minutes" });
    const more = screen.getByRole("button", { name: "Increase duration by 30 minutes" });
    expect(duration()).toBe("Not set");
    expect(less).toBeDisabled();
    for (let i = 0; i < 30; i++) fireEvent.click(more);
    expect(duration()).toBe("12hrs");
    expect(more).toBeDisabled();
    for (let i = 0; i < 24; i++) fireEvent.click(less);
    expect(duration()).toBe("Not set");
  });

  it("keeps the duration and clears the rest after Save & add another", async () => {
    const { onSave, onClose } = renderEditor({
      ...newEditorForm("package", "Wedding"),
      price: "1200",
      description: "All day",
      durationMinutes: "90",
    });
    fireEvent.click(screen.getByRole("button", { name: "Save & add another" }));
    await waitFor(() => expect(screen.getByLabelText("Name")).toHaveValue(""));
    expect(onSave).toHaveBeenCalledWith(
      expect.objectContaining({ name: "Wedding", description: "All day", durationMinutes: "90" }),
    );
    expect(duration()).toBe("1hr 30mins");
    expect(screen.getByLabelText("Short description (optional)")).toHaveValue("");
    expect(onClose).not.toHaveBeenCalled();
  });

  it("titles an existing space tier and offers no Save & add another", () => {
    renderEditor({ ...newEditorForm("rental", "Loft · 2 hours"), id: "svc-1" });
    expect(screen.getByText("Edit space tier")).toBeInTheDocument();
    expect(screen.getByText("One billable tier for a studio set or room.")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "Save & add another" })).toBeNull();
  });
});
