import { act, renderHook, waitFor } from "@testing-library/react";
import { APP_STORE_FILE } from "../../lib";
import { installFakeShell, type FakeShell } from "../../lib/native/testing";
import { FIGURES_HIDDEN_KEY } from "../lib/figures_hidden";
import { useMoneyFiguresHidden } from "./use_money_figures_hidden";

let shell: FakeShell;
beforeEach(() => {
  localStorage.clear();
  shell = installFakeShell();
});
afterEach(() => shell.restore());

const stored = () => shell.stores.get(APP_STORE_FILE)?.get(FIGURES_HIDDEN_KEY);

describe("useMoneyFiguresHidden", () => {
  it.each([
    [true, "false", true],
    ["false", "true", false],
    [undefined, "true", true],
    ["junk", "junk", false],
  ])(
    "with the store holding %j and local storage %j starts %s",
    async (inStore, local, expected) => {
      if (inStore !== undefined) {
        shell.stores.set(APP_STORE_FILE, new Map([[FIGURES_HIDDEN_KEY, inStore]]));
      }
      localStorage.setItem(FIGURES_HIDDEN_KEY, local);
      const { result } = renderHook(() => useMoneyFiguresHidden());
      await waitFor(() => expect(localStorage.getItem(FIGURES_HIDDEN_KEY)).toBe(String(expected)));
      expect(result.current.hidden).toBe(expected);
    },
  );

  it("switches every mounted view at once and keeps the choice in both places", async () => {
    const first = renderHook(() => useMoneyFiguresHidden());
    const second = renderHook(() => useMoneyFiguresHidden());
    await waitFor(() => expect(localStorage.getItem(FIGURES_HIDDEN_KEY)).toBe("false"));
    act(() => first.result.current.toggleHidden());
    expect(second.result.current.hidden).toBe(true);
    await waitFor(() => expect(stored()).toBe(true));
    expect(localStorage.getItem(FIGURES_HIDDEN_KEY)).toBe("true");
    act(() => second.result.current.setHidden(false));
    expect(first.result.current.hidden).toBe(false);
  });
});
