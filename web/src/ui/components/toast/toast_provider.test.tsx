import { act, render, renderHook, screen } from "@testing-library/react";
import type { ReactNode } from "react";
import { TOAST_DURATION_MS, ToastProvider, useToast } from "./toast_provider";

const wrapper = ({ children }: { children: ReactNode }) => (
  <ToastProvider>{children}</ToastProvider>
);

describe("toasts", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  const toastText = () => screen.queryByRole("status")?.textContent ?? null;

  it("shows one toast for 2,000 ms as a polite status", () => {
    const { result } = renderHook(() => useToast(), { wrapper });
    act(() => void result.current.showToast("Saved"));
    const toast = screen.getByRole("status");
    expect(toast).toHaveAttribute("aria-live", "polite");
    expect(toast).toHaveTextContent("Saved");
    act(() => vi.advanceTimersByTime(TOAST_DURATION_MS - 1));
    expect(toastText()).toBe("Saved");
    act(() => vi.advanceTimersByTime(1));
    expect(toastText()).toBeNull();
  });

  it("gives a toast that replaces another its full time", () => {
    const { result } = renderHook(() => useToast(), { wrapper });
    act(() => void result.current.showToast("First"));
    act(() => vi.advanceTimersByTime(1500));
    act(() => void result.current.showToast("Could not save", "error"));
    expect(screen.getAllByRole("status")).toHaveLength(1);
    expect(toastText()).toBe("Could not save");
    act(() => vi.advanceTimersByTime(1999));
    expect(toastText()).toBe("Could not save");
    act(() => vi.advanceTimersByTime(1));
    expect(toastText()).toBeNull();
  });

  it("keeps a toast whose hiding was cancelled until another replaces it", () => {
    const { result } = renderHook(() => useToast(), { wrapper });
    let cancel = () => {};
    act(() => {
      cancel = result.current.showToast("Uploading…");
    });
    cancel();
    act(() => vi.advanceTimersByTime(10_000));
    expect(toastText()).toBe("Uploading…");
    act(() => void result.current.showToast("Done"));
    act(() => vi.advanceTimersByTime(TOAST_DURATION_MS));
    expect(toastText()).toBeNull();
  });

  it("fails outside its provider with the fixed message", () => {
    const quiet = vi.spyOn(console, "error").mockImplementation(() => {});
    expect(() => render(<Probe />)).toThrow("useToast must be used within ToastProvider");
    quiet.mockRestore();
  });
});

function Probe() {
  useToast();
  return null;
}
