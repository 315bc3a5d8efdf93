import { act, renderHook } from "@testing-library/react";
import type { ReactNode } from "react";
import { ToastProvider } from "../../../ui";
import { editorDocument } from "../../editor/fixtures";
import type { ExportResult } from "../lib/export_run";
import { useAlbumExport } from "./use_album_export";

const wrapper = ({ children }: { children: ReactNode }) => (
  <ToastProvider>{children}</ToastProvider>
);
const later = <T,>(value: T) => new Promise<T>((resolve) => setTimeout(() => resolve(value), 5));

function renderExport(exportAlbum: () => Promise<ExportResult>) {
  const saveDraft = vi.fn(() => later(undefined));
  const hook = renderHook(
    () =>
      useAlbumExport({
        doc: editorDocument(1),
        saveDraft,
        deps: {
          chooseFolder: () => later("/x"),
          exportAlbum,
          emitExported: () => later(undefined),
          recordOutcome: () => later(undefined),
        },
      }),
    { wrapper },
  );
  return { ...hook, saveDraft };
}

describe("the editor's export", () => {
  it("closes the dialog once the export is done and the draft saved", async () => {
    const { result, saveDraft } = renderExport(() =>
      later({ folder: "/x/a", pageCount: 2, summary: "2 sheet sides" } as ExportResult),
    );
    act(() => result.current.openDialog());
    await act(() => result.current.start("print-sides", "jpeg"));
    expect(result.current.dialogOpen).toBe(false);
    expect(result.current.running).toBe(false);
    expect(result.current.busyText).toBeNull();
    expect(saveDraft).toHaveBeenCalledTimes(1);
  });

  it("keeps the dialog open after a failure and cannot be closed while running", async () => {
    let fail: (error: Error) => void = () => undefined;
    const { result } = renderExport(() => new Promise((_, reject) => (fail = reject)));
    act(() => result.current.openDialog());
    let running: Promise<void> = Promise.resolve();
    act(() => {
      running = result.current.start("spreads", "pdf");
    });
    await act(() => later(undefined));
    expect(result.current.busyText).toBe("Preparing export…");
    act(() => result.current.closeDialog());
    expect(result.current.dialogOpen).toBe(true);
    await act(async () => {
      fail(new Error("Failed to write file: No space left on device (os error 28)"));
      await running;
    });
    expect(result.current.dialogOpen).toBe(true);
    expect(result.current.busyText).toBeNull();
  });
});
