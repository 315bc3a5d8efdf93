import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeShell, type FakeShell } from "../../../lib/native/testing";
import { GUIDED_TOURS_KEY } from "../../../ui";
import { ALBUM_EDITOR_TOUR_ID } from "../lib/editor_tour";
import { useEditorTour } from "./use_editor_tour";

describe("the editor's guided tour", () => {
  let shell: FakeShell;
  beforeEach(() => {
    vi.useFakeTimers();
    shell = installFakeShell();
  });
  afterEach(() => {
    shell.restore();
    vi.useRealTimers();
  });

  const stored = () => shell.stores.get("nobra-data.json")?.get(GUIDED_TOURS_KEY);
  const openWindow = (busy = false) =>
    renderHook((props: { busy: boolean }) => useEditorTour(props.busy), {
      initialProps: { busy },
    });
  const wait = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));

  it("opens 600 ms after the first opening, and never again by itself once closed", async () => {
    const first = openWindow();
    await wait(599);
    expect(first.result.current.open).toBe(false);
    await wait(1);
    expect(first.result.current.open).toBe(true);
    // Closed before its last step: seen all the same.
    act(() => first.result.current.close());
    expect(first.result.current.open).toBe(false);
    await wait(0);
    expect(stored()).toEqual([ALBUM_EDITOR_TOUR_ID]);
    first.unmount();

    const second = openWindow();
    await wait(5000);
    expect(second.result.current).toMatchObject({ open: false, settled: true });
    // Asked for, it opens again.
    act(() => second.result.current.start());
    expect(second.result.current.open).toBe(true);
  });

  it("keeps the other tours the user finished", async () => {
    shell.stores.set("nobra-data.json", new Map([[GUIDED_TOURS_KEY, ["album-setup-v2"]]]));
    const { result } = openWindow();
    await wait(600);
    act(() => result.current.close());
    await wait(0);
    expect(stored()).toEqual(["album-setup-v2", ALBUM_EDITOR_TOUR_ID]);
  });

  it("waits while the editor is busy", async () => {
    const { result, rerender } = openWindow(true);
    await wait(2000);
    expect(result.current.open).toBe(false);
    rerender({ busy: false });
    expect(result.current.open).toBe(true);
  });

  it("started by hand before its time, is not opened again by the timer once closed", async () => {
    const { result } = openWindow();
    act(() => result.current.start());
    expect(result.current.open).toBe(true);
    act(() => result.current.close());
    await wait(1000);
    expect(result.current.open).toBe(false);
  });
});
