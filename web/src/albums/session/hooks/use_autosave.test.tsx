import { act, renderHook } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ToastProvider } from "../../../ui";
import { editorDocument } from "../../editor/fixtures";
import type { AlbumDocument } from "../../model";
import { CLOSE_SAVE_WAIT_MS, useAutosave } from "./use_autosave";

const wrapper = ({ children }: { children: ReactNode }) => (
  <ToastProvider>{children}</ToastProvider>
);

const withTitle = (doc: AlbumDocument, title: string): AlbumDocument => ({ ...doc, title });

describe("useAutosave", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  function mount(persist: (doc: AlbumDocument) => Promise<void>) {
    const opened = editorDocument(2);
    const hook = renderHook(
      ({ doc, busy }: { doc: AlbumDocument; busy: boolean }) => useAutosave({ doc, busy, persist }),
      { wrapper, initialProps: { doc: opened, busy: false } },
    );
    return { opened, ...hook };
  }

  it("saves 1,500 ms after the last change, not before", async () => {
    const persist = vi.fn(async () => undefined);
    const { opened, result, rerender } = mount(persist);
    rerender({ doc: withTitle(opened, "A"), busy: false });
    expect(result.current.status).toBe("pending");
    await act(() => vi.advanceTimersByTimeAsync(1000));
    rerender({ doc: withTitle(opened, "AB"), busy: false });
    await act(() => vi.advanceTimersByTimeAsync(1499));
    expect(persist).not.toHaveBeenCalled();
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(persist).toHaveBeenCalledTimes(1);
    expect(persist).toHaveBeenLastCalledWith(withTitle(opened, "AB"));
    expect(result.current.status).toBe("saved");
  });

  it("saves nothing when an edit is undone back to the saved document", async () => {
    const persist = vi.fn(async () => undefined);
    const { opened, result, rerender } = mount(persist);
    rerender({ doc: withTitle(opened, "A"), busy: false });
    rerender({ doc: opened, busy: false });
    await act(() => vi.advanceTimersByTimeAsync(5000));
    expect(persist).not.toHaveBeenCalled();
    expect(result.current.status).toBe("saved");
  });

  it("writes the document out once per save, not once per change of a drag", async () => {
    const persist = vi.fn(async () => undefined);
    const { opened, result, rerender } = mount(persist);
    const stringify = vi.spyOn(JSON, "stringify");
    for (let move = 1; move <= 30; move++) {
      rerender({ doc: withTitle(opened, `move ${move}`), busy: false });
    }
    expect(stringify).not.toHaveBeenCalled();
    expect(result.current.status).toBe("pending");
    await act(() => vi.advanceTimersByTimeAsync(1500));
    expect(persist).toHaveBeenLastCalledWith(withTitle(opened, "move 30"));
    expect(stringify.mock.calls.length).toBeLessThanOrEqual(4);
    stringify.mockRestore();
  });

  it("ends as saved when a changed document turns out to read as the saved one", async () => {
    const persist = vi.fn(async () => undefined);
    const { opened, result, rerender } = mount(persist);
    rerender({ doc: { ...opened }, busy: false });
    await act(() => vi.advanceTimersByTimeAsync(1500));
    expect(persist).not.toHaveBeenCalled();
    expect(result.current.status).toBe("saved");
  });

  it("arms no timer while busy, and saves once the busy state ends", async () => {
    const persist = vi.fn(async () => undefined);
    const { opened, rerender } = mount(persist);
    rerender({ doc: withTitle(opened, "A"), busy: true });
    await act(() => vi.advanceTimersByTimeAsync(5000));
    expect(persist).not.toHaveBeenCalled();
    rerender({ doc: withTitle(opened, "A"), busy: false });
    await act(() => vi.advanceTimersByTimeAsync(1500));
    expect(persist).toHaveBeenCalledTimes(1);
  });

  it("shows a failure, then saves again when asked", async () => {
    const persist = vi
      .fn<(doc: AlbumDocument) => Promise<void>>()
      .mockRejectedValueOnce(new Error("Album service unavailable"))
      .mockResolvedValue(undefined);
    const { opened, result, rerender } = mount(persist);
    rerender({ doc: withTitle(opened, "A"), busy: false });
    await act(() => vi.advanceTimersByTimeAsync(1500));
    expect(result.current.status).toBe("error");
    expect(result.current.error).toBe("Album service unavailable");
    await act(async () => result.current.saveNow());
    expect(persist).toHaveBeenCalledTimes(2);
    expect(result.current.status).toBe("saved");
  });

  it.each([
    ["a save that ends in 3 s", 3000, 3000],
    ["a save that outlasts the wait", 60_000, CLOSE_SAVE_WAIT_MS],
  ])("closing waits for %s", async (_, saveMs, waitedMs) => {
    const persist = vi.fn(() => new Promise<void>((resolve) => setTimeout(resolve, saveMs)));
    const { opened, rerender, result } = mount(persist);
    rerender({ doc: withTitle(opened, "A"), busy: false });
    let closed = false;
    act(() => {
      void result.current.saveBeforeClose().then(() => (closed = true));
    });
    expect(persist).toHaveBeenCalledTimes(1);
    await act(() => vi.advanceTimersByTimeAsync(waitedMs - 1));
    expect(closed).toBe(false);
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(closed).toBe(true);
  });
});
