import { fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { PrintShopExportDialog } from "./print_shop_export_dialog";

function renderDialog(running = false) {
  const onExport = vi.fn();
  const onClose = vi.fn();
  const view = render(
    <PrintShopExportDialog open running={running} onClose={onClose} onExport={onExport} />,
  );
  return { onExport, onClose, view };
}

const checked = (name: RegExp) => screen.getByRole("radio", { name }).getAttribute("aria-checked");

describe("the export dialog", () => {
  it("exports single JPEG sides by default, or the choice made", async () => {
    const { onExport } = renderDialog();
    expect(screen.getByRole("dialog", { name: "Print shop ready" })).toBeInTheDocument();
    await userEvent.click(screen.getByRole("button", { name: "Export" }));
    expect(onExport).toHaveBeenLastCalledWith("print-sides", "jpeg");
    await userEvent.click(screen.getByRole("radio", { name: /Facing spreads/ }));
    await userEvent.click(screen.getByRole("radio", { name: /^PDF/ }));
    await userEvent.click(screen.getByRole("button", { name: "Export" }));
    expect(onExport).toHaveBeenLastCalledWith("spreads", "pdf");
  });

  it("resets its choices when closed", async () => {
    const { onClose, view } = renderDialog();
    await userEvent.click(screen.getByRole("radio", { name: /^PDF/ }));
    await userEvent.click(screen.getByRole("button", { name: "Cancel" }));
    expect(onClose).toHaveBeenCalledTimes(1);
    view.rerender(
      <PrintShopExportDialog open running={false} onClose={onClose} onExport={vi.fn()} />,
    );
    expect(checked(/^JPEG/)).toBe("true");
    expect(checked(/^PDF/)).toBe("false");
  });

  it("stays open and locked while exporting", async () => {
    const { onClose, onExport } = renderDialog(true);
    fireEvent.keyDown(window, { key: "Escape" });
    await userEvent.click(screen.getByRole("button", { name: "Close" }));
    expect(onClose).not.toHaveBeenCalled();
    expect(screen.getByRole("button", { name: "Cancel" })).toBeDisabled();
    expect(screen.getByRole("button", { name: /Exporting…/ })).toBeDisabled();
    expect(screen.getByRole("radio", { name: /^PDF/ })).toBeDisabled();
    expect(onExport).not.toHaveBeenCalled();
  });
});
