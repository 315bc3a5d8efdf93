import { useState } from "react";
import { act, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { ConfirmDeleteDialog } from "./confirm_delete_dialog";

function deferred() {
  let resolve!: () => void;
  let reject!: (error: Error) => void;
  const promise = new Promise<void>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

function Harness({ onConfirm }: { onConfirm: () => unknown }) {
  const [open, setOpen] = useState(true);
  return (
    <>
      <button type="button" onClick={() => setOpen(true)}>
        Reopen
      </button>
      <ConfirmDeleteDialog
        open={open}
        title="Remove member?"
        body="They lose access to the studio."
        confirmingLabel="Removing…"
        onConfirm={onConfirm}
        onClose={() => setOpen(false)}
      />
    </>
  );
}

describe("ConfirmDeleteDialog", () => {
  it("shows the busy state while the removal runs, then closes", async () => {
    const removal = deferred();
    render(<Harness onConfirm={() => removal.promise} />);
    expect(screen.getByText("They lose access to the studio.")).toBeInTheDocument();
    await userEvent.click(screen.getByRole("button", { name: "Delete" }));
    expect(screen.getByRole("button", { name: /Removing/ })).toBeDisabled();
    expect(screen.getByRole("button", { name: "Cancel" })).toBeDisabled();
    removal.resolve();
    await screen.findByRole("button", { name: "Reopen" });
    expect(screen.queryByText("Remove member?")).not.toBeInTheDocument();
  });

  it.each([
    ["rejects", () => Promise.reject(new Error("refused"))],
    [
      "throws",
      () => {
        throw new Error("refused");
      },
    ],
  ])("stays open and ready again when the removal %s", async (_label, onConfirm) => {
    render(<Harness onConfirm={onConfirm} />);
    await userEvent.click(screen.getByRole("button", { name: "Delete" }));
    expect(screen.getByText("Remove member?")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Delete" })).toBeEnabled();
  });

  it("opens again without the busy state after being closed mid-removal", async () => {
    const removal = deferred();
    render(<Harness onConfirm={() => removal.promise} />);
    await userEvent.click(screen.getByRole("button", { name: "Delete" }));
    await userEvent.keyboard("{Escape}");
    expect(screen.queryByText("Remove member?")).not.toBeInTheDocument();
    await userEvent.click(screen.getByRole("button", { name: "Reopen" }));
    expect(screen.getByRole("button", { name: "Delete" })).toBeEnabled();
    await act(async () => removal.resolve());
  });
});
