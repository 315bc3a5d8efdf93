import { act, render, renderHook, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { installFakeShell, type FakeShell } from "../../lib/native/testing";
import { APP_STORE_FILE } from "../../lib";
import {
  SIDEBAR_COLLAPSED_EVENT,
  SIDEBAR_COLLAPSED_KEY,
  parseCollapsedFlag,
  useSidebarCollapsed,
} from "./use_sidebar_collapsed";

let shell: FakeShell;

beforeEach(() => {
  localStorage.clear();
  shell = installFakeShell();
});
afterEach(() => shell.restore());

const stored = () => shell.stores.get(APP_STORE_FILE)?.get(SIDEBAR_COLLAPSED_KEY);

describe("parseCollapsedFlag", () => {
  it.each([
    ["true", true],
    ["false", false],
    [true, true],
    [false, false],
    ["TRUE", null],
    ["1", null],
    [null, null],
    [undefined, null],
  ])("reads %j as %j", (value, expected) => {
    expect(parseCollapsedFlag(value)).toBe(expected);
  });
});

describe("useSidebarCollapsed", () => {
  it("starts collapsed when nothing was kept", () => {
    const { result } = renderHook(() => useSidebarCollapsed());
    expect(result.current.collapsed).toBe(true);
  });

  it("starts from local storage, then takes a valid store value", async () => {
    localStorage.setItem(SIDEBAR_COLLAPSED_KEY, "false");
    const { result } = renderHook(() => useSidebarCollapsed());
    expect(result.current.collapsed).toBe(false);
    await act(async () => {});
    expect(result.current.collapsed).toBe(false);

    localStorage.setItem(SIDEBAR_COLLAPSED_KEY, "false");
    shell.stores.set(APP_STORE_FILE, new Map([[SIDEBAR_COLLAPSED_KEY, "true"]]));
    const second = renderHook(() => useSidebarCollapsed());
    expect(second.result.current.collapsed).toBe(false);
    await waitFor(() => expect(second.result.current.collapsed).toBe(true));
    expect(localStorage.getItem(SIDEBAR_COLLAPSED_KEY)).toBe("true");
  });

  it("ignores a store value that is not a flag", async () => {
    localStorage.setItem(SIDEBAR_COLLAPSED_KEY, "false");
    shell.stores.set(APP_STORE_FILE, new Map([[SIDEBAR_COLLAPSED_KEY, "maybe"]]));
    const { result } = renderHook(() => useSidebarCollapsed());
    await act(async () => {});
    expect(result.current.collapsed).toBe(false);
  });

  it("writes both places, tells every user of the hook, and survives a late store answer", async () => {
    let answer!: (value: unknown) => void;
    shell.handle("store.get", () => new Promise((resolve) => (answer = resolve)));
    const events: unknown[] = [];
    window.addEventListener(SIDEBAR_COLLAPSED_EVENT, (e) => events.push((e as CustomEvent).detail));
    function Two() {
      const a = useSidebarCollapsed();
      const b = useSidebarCollapsed();
      return (
        <button type="button" onClick={a.toggleCollapsed}>
          {`${a.collapsed}/${b.collapsed}`}
        </button>
      );
    }
    render(<Two />);
    await userEvent.click(screen.getByRole("button", { name: "true/true" }));
    screen.getByRole("button", { name: "false/false" });
    expect(localStorage.getItem(SIDEBAR_COLLAPSED_KEY)).toBe("false");
    await waitFor(() => expect(stored()).toBe("false"));
    expect(events.at(-1)).toBe(false);
    // The store's answer to the first read still says collapsed; the user's choice stands.
    await act(async () => answer("true"));
    screen.getByRole("button", { name: "false/false" });
  });
});
