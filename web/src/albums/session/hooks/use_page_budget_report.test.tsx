import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { editorDocument } from "../../editor/fixtures";
import { REPORTS_SEEN_KEY } from "../lib/page_budget_report";
import { PAGE_BUDGET_REPORT_DELAY_MS, usePageBudgetReport } from "./use_page_budget_report";

// Six pages against a budget of twenty: worth a report.
const doc = editorDocument(3);

const memoryStore = () => {
  const values = new Map<string, string>();
  return {
    getItem: (key: string) => values.get(key) ?? null,
    setItem: (key: string, value: string) => void values.set(key, value),
  };
};

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

type Props = { fresh: number | null; busy: boolean; tourSettled?: boolean };
const mount = (storage = memoryStore(), initial: Props = { fresh: 1, busy: false }) =>
  renderHook(
    ({ fresh, busy, tourSettled }: Props) =>
      usePageBudgetReport({ doc, freshGenerationAt: fresh, busy, tourSettled, storage }),
    { initialProps: initial },
  );
const wait = (ms: number) => act(() => void vi.advanceTimersByTime(ms));

describe("usePageBudgetReport", () => {
  it("shows the report 700 ms after a fresh layout", () => {
    const { result } = mount();
    wait(PAGE_BUDGET_REPORT_DELAY_MS - 1);
    expect(result.current.report).toBeNull();
    wait(1);
    expect(result.current.report?.pages).toBe(6);
  });

  it("says nothing for an album opened as it was saved", () => {
    const { result } = mount(memoryStore(), { fresh: null, busy: false });
    wait(5_000);
    expect(result.current.report).toBeNull();
  });

  it.each([
    ["the editor is busy", { busy: true }],
    ["the tour is still open", { tourSettled: false }],
  ])("waits while %s", (_, waiting) => {
    const { result, rerender } = mount(memoryStore(), { fresh: 1, busy: false, ...waiting });
    wait(5_000);
    expect(result.current.report).toBeNull();
    rerender({ fresh: 1, busy: false, tourSettled: true });
    wait(PAGE_BUDGET_REPORT_DELAY_MS);
    expect(result.current.report).not.toBeNull();
  });

  it("shows the same numbers once, also to another window sharing the store", () => {
    const storage = memoryStore();
    const first = mount(storage);
    wait(PAGE_BUDGET_REPORT_DELAY_MS);
    expect(first.result.current.report).not.toBeNull();
    expect(storage.getItem(REPORTS_SEEN_KEY)).toBe('["album-1|6|20|"]');
    const second = mount(storage);
    wait(PAGE_BUDGET_REPORT_DELAY_MS);
    expect(second.result.current.report).toBeNull();
  });

  it("considers each fresh layout once", () => {
    const storage = memoryStore();
    const { result, rerender } = mount(storage);
    wait(PAGE_BUDGET_REPORT_DELAY_MS);
    act(() => result.current.dismiss());
    storage.setItem(REPORTS_SEEN_KEY, "[]");
    rerender({ fresh: 1, busy: true });
    rerender({ fresh: 1, busy: false });
    wait(5_000);
    expect(result.current.report).toBeNull();
  });
});
