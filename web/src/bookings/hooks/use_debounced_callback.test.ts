import { renderHook } from "@testing-library/react";
import { useDebouncedCallback } from "./use_debounced_callback";

describe("useDebouncedCallback", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it("runs the latest function with the latest arguments once the wait passes", () => {
    const first = vi.fn();
    const second = vi.fn();
    const { result, rerender } = renderHook(({ fn, delay }) => useDebouncedCallback(fn, delay), {
      initialProps: { fn: first, delay: 400 },
    });
    const stable = result.current;
    result.current("a");
    vi.advanceTimersByTime(300);
    result.current("b");
    rerender({ fn: second, delay: 400 });
    expect(result.current).toBe(stable);
    vi.advanceTimersByTime(399);
    expect(second).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(first).not.toHaveBeenCalled();
    expect(second).toHaveBeenCalledExactlyOnceWith("b");
    rerender({ fn: second, delay: 100 });
    expect(result.current).not.toBe(stable);
  });

  it("drops a pending call on unmount", () => {
    const fn = vi.fn();
    const { result, unmount } = renderHook(() => useDebouncedCallback(fn, 200));
    result.current();
    unmount();
    vi.advanceTimersByTime(500);
    expect(fn).not.toHaveBeenCalled();
  });
});
