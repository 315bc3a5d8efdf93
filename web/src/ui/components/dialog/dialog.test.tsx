import { useState } from "react";
import { fireEvent, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { ActionDialog } from "../action_dialog/action_dialog";
import { ConfirmDialog } from "../confirm_dialog/confirm_dialog";

function renderAction(props: Partial<Parameters<typeof ActionDialog>[0]> = {}) {
  const onPrimary = vi.fn();
  const onClose = vi.fn();
  render(
    <ActionDialog
      open
      title="Rename album"
      onClose={onClose}
      primaryLabel="Save"
      onPrimary={onPrimary}
      {...props}
    >
      <input aria-label="Name" />
      <textarea aria-label="Notes" />
      <div contentEditable suppressContentEditableWarning aria-label="Rich" role="textbox" />
    </ActionDialog>,
  );
  return { onPrimary, onClose };
}

describe("ActionDialog keys", () => {
  it("runs the primary action on Enter from a single-line input", async () => {
    const { onPrimary } = renderAction();
    await userEvent.type(screen.getByLabelText("Name"), "Summer{Enter}");
    expect(onPrimary).toHaveBeenCalledTimes(1);
  });

  it("leaves Enter to a text area, which gets its line break", async () => {
    const { onPrimary } = renderAction();
    const notes = screen.getByLabelText("Notes");
    await userEvent.type(notes, "one{Enter}two");
    expect(notes).toHaveValue("one\ntwo");
    expect(onPrimary).not.toHaveBeenCalled();
  });

  it("leaves Enter to an editable region", () => {
    const { onPrimary } = renderAction();
    const rich = screen.getByRole("textbox", { name: "Rich" });
    // jsdom does not compute isContentEditable; the browser does.
    Object.defineProperty(rich, "isContentEditable", { value: true });
    fireEvent.keyDown(rich, { key: "Enter" });
    expect(onPrimary).not.toHaveBeenCalled();
  });

  it("suppresses the key's default when it runs the primary action", () => {
    renderAction();
    const notPrevented = fireEvent.keyDown(screen.getByLabelText("Name"), { key: "Enter" });
    expect(notPrevented).toBe(false);
  });

  it.each([
    ["disabled", { primaryDisabled: true }],
    ["loading", { primaryLoading: true }],
  ])("does nothing on Enter or the button while %s", async (_label, props) => {
    const { onPrimary } = renderAction(props);
    fireEvent.keyDown(window, { key: "Enter" });
    await userEvent.click(screen.getByRole("button", { name: "Save" }));
    expect(onPrimary).not.toHaveBeenCalled();
  });

  it("closes on Escape, the close button and the backdrop, not on a click in the panel", async () => {
    const { onClose } = renderAction();
    fireEvent.keyDown(window, { key: "Escape" });
    expect(onClose).toHaveBeenCalledTimes(1);
    await userEvent.click(screen.getByRole("button", { name: "Close" }));
    expect(onClose).toHaveBeenCalledTimes(2);
    await userEvent.click(screen.getByLabelText("Name"));
    expect(onClose).toHaveBeenCalledTimes(2);
    await userEvent.click(screen.getByRole("dialog", { name: "Rename album" }));
    expect(onClose).toHaveBeenCalledTimes(3);
    await userEvent.click(screen.getByRole("button", { name: "Cancel" }));
    expect(onClose).toHaveBeenCalledTimes(4);
  });

  it("listens to nothing while closed", () => {
    const onClose = vi.fn();
    const onPrimary = vi.fn();
    render(
      <ActionDialog
        open={false}
        title="x"
        onClose={onClose}
        primaryLabel="Save"
        onPrimary={onPrimary}
      />,
    );
    fireEvent.keyDown(window, { key: "Escape" });
    fireEvent.keyDown(window, { key: "Enter" });
    expect(onClose).not.toHaveBeenCalled();
    expect(onPrimary).not.toHaveBeenCalled();
    expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
  });
});

describe("ConfirmDialog", () => {
  it("without onConfirm has no buttons, ignores Enter and closes on Escape", () => {
    const onClose = vi.fn();
    render(
      <ConfirmDialog
        open
        title="About invoices"
        description="They are numbered per year."
        onClose={onClose}
      />,
    );
    expect(screen.getByRole("dialog", { name: "About invoices" })).toBeInTheDocument();
    expect(screen.getAllByRole("button").map((b) => b.getAttribute("aria-label"))).toEqual([
      "Close",
    ]);
    const notPrevented = fireEvent.keyDown(window, { key: "Enter" });
    expect(notPrevented).toBe(true);
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.keyDown(window, { key: "Escape" });
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it("confirms once while the caller's promise runs and does not close itself", async () => {
    let finish = () => {};
    const onConfirm = vi.fn(() => new Promise<void>((resolve) => (finish = resolve)));
    const onClose = vi.fn();
    render(
      <ConfirmDialog
        open
        title="Delete client?"
        onClose={onClose}
        onConfirm={onConfirm}
        confirmVariant="destructive"
        confirmLabel="Delete"
      />,
    );
    fireEvent.keyDown(window, { key: "Enter" });
    fireEvent.keyDown(window, { key: "Enter" });
    await userEvent.click(screen.getByRole("button", { name: "Delete" }));
    expect(onConfirm).toHaveBeenCalledTimes(1);
    finish();
    await Promise.resolve();
    await userEvent.click(screen.getByRole("button", { name: "Delete" }));
    expect(onConfirm).toHaveBeenCalledTimes(2);
    expect(onClose).not.toHaveBeenCalled();
    expect(screen.getByRole("dialog")).toBeInTheDocument();
  });

  it("while confirming shows the confirming label and ignores confirm and cancel", async () => {
    const onConfirm = vi.fn();
    const onClose = vi.fn();
    render(
      <ConfirmDialog
        open
        title="Send invoice?"
        onClose={onClose}
        onConfirm={onConfirm}
        confirming
        confirmingLabel="Sending…"
      />,
    );
    fireEvent.keyDown(window, { key: "Enter" });
    expect(onConfirm).not.toHaveBeenCalled();
    expect(screen.getByRole("button", { name: "Sending…" })).toBeDisabled();
    expect(screen.getByRole("button", { name: "Cancel" })).toBeDisabled();
  });
});

describe("Dialogs over one another", () => {
  function EditWithConfirm({
    onSave,
    onDelete,
    onCloseEdit,
    askFirst = true,
  }: {
    onSave: () => void;
    onDelete?: () => void;
    onCloseEdit: () => void;
    askFirst?: boolean;
  }) {
    const [editOpen, setEditOpen] = useState(true);
    const [confirmOpen, setConfirmOpen] = useState(false);
    return (
      <>
        <ActionDialog
          open={editOpen}
          title="Edit client"
          onClose={() => {
            onCloseEdit();
            setEditOpen(false);
          }}
          primaryLabel="Save"
          onPrimary={onSave}
        >
          <input aria-label="Client name" />
          <button type="button" onClick={() => setConfirmOpen(askFirst)}>
            Delete client
          </button>
        </ActionDialog>
        <ConfirmDialog
          open={confirmOpen}
          title="Delete client?"
          onClose={() => setConfirmOpen(false)}
          onConfirm={onDelete}
          confirmLabel="Delete"
        />
      </>
    );
  }

  function renderStack(withConfirm: boolean) {
    const onSave = vi.fn();
    const onDelete = withConfirm ? vi.fn() : undefined;
    const onCloseEdit = vi.fn();
    render(<EditWithConfirm onSave={onSave} onDelete={onDelete} onCloseEdit={onCloseEdit} />);
    fireEvent.click(screen.getByRole("button", { name: "Delete client" }));
    expect(screen.getByRole("dialog", { name: "Delete client?" })).toBeInTheDocument();
    return { onSave, onDelete, onCloseEdit };
  }

  it("gives Enter to the dialog on top only, from any element", async () => {
    const { onSave, onDelete } = renderStack(true);
    // The caret may still sit in the lower dialog's field.
    await userEvent.type(screen.getByLabelText("Client name"), "{Enter}");
    fireEvent.keyDown(window, { key: "Enter" });
    expect(onDelete).toHaveBeenCalledTimes(2);
    expect(onSave).not.toHaveBeenCalled();
  });

  it("leaves Enter alone when the dialog on top has no primary action", () => {
    const { onSave } = renderStack(false);
    const notPrevented = fireEvent.keyDown(window, { key: "Enter" });
    expect(notPrevented).toBe(true);
    expect(onSave).not.toHaveBeenCalled();
  });

  it("closes one dialog per Escape, top first, then hands the keys back", () => {
    const { onSave, onCloseEdit } = renderStack(true);
    fireEvent.keyDown(window, { key: "Escape" });
    expect(screen.queryByRole("dialog", { name: "Delete client?" })).not.toBeInTheDocument();
    expect(screen.getByRole("dialog", { name: "Edit client" })).toBeInTheDocument();
    expect(onCloseEdit).not.toHaveBeenCalled();

    fireEvent.keyDown(window, { key: "Enter" });
    expect(onSave).toHaveBeenCalledTimes(1);
    fireEvent.keyDown(window, { key: "Escape" });
    expect(onCloseEdit).toHaveBeenCalledTimes(1);
    expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
  });

  it("gives the keys back to the lower dialog when the top one closes by its button", async () => {
    const { onSave, onDelete } = renderStack(true);
    const confirm = screen.getByRole("dialog", { name: "Delete client?" });
    await userEvent.click(within(confirm).getByRole("button", { name: "Cancel" }));
    expect(screen.queryByRole("dialog", { name: "Delete client?" })).not.toBeInTheDocument();
    fireEvent.keyDown(window, { key: "Enter" });
    expect(onSave).toHaveBeenCalledTimes(1);
    expect(onDelete).not.toHaveBeenCalled();
  });
});
