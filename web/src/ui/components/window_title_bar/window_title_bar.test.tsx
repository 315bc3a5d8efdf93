import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { installFakeShell, type FakeShell } from "../../../lib/native/testing";
import {
  fakeColourScheme,
  resetThemeStateForTests,
  type FakeColourScheme,
} from "../../../lib/theme/testing";
import { ThemeToggle } from "../theme_toggle/theme_toggle";
import { WORDMARK_DARK_SRC, WORDMARK_LIGHT_SRC } from "../wordmark/wordmark";
import { WindowTitleBar } from "./window_title_bar";

const STORE = "nobra-data.json";
const themeAttribute = () => document.documentElement.getAttribute("data-theme");
const storedTheme = (shell: FakeShell) => shell.stores.get(STORE)?.get("nobra_theme");

describe("theme state, toggle and title bar", () => {
  let shell: FakeShell;
  let scheme: FakeColourScheme;
  beforeEach(() => {
    localStorage.clear();
    resetThemeStateForTests();
    shell = installFakeShell();
    for (const op of ["start_dragging", "close", "minimize", "toggle_maximize"]) {
      shell.handle(`window.${op}`, () => null);
    }
    scheme = fakeColourScheme(true);
  });
  afterEach(() => {
    scheme.restore();
    shell.restore();
  });

  it("the store wins over local storage after the first mount", async () => {
    shell.stores.set(STORE, new Map([["nobra_theme", "dark"]]));
    localStorage.setItem("nobra_theme", "light");
    render(<ThemeToggle />);
    await waitFor(() => expect(themeAttribute()).toBe("dark"));
    expect(localStorage.getItem("nobra_theme")).toBe("dark");
    expect(screen.getByRole("button")).toHaveAccessibleName("Switch to light theme");
  });

  it("cycles dark → light → system → dark, saving each step in both places", async () => {
    shell.stores.set(STORE, new Map([["nobra_theme", "dark"]]));
    render(<ThemeToggle />);
    const toggle = screen.getByRole("button");
    await waitFor(() => expect(toggle).toHaveAccessibleName("Switch to light theme"));

    const seen: [string | null, unknown, string | null][] = [];
    for (let i = 0; i < 3; i++) {
      await userEvent.click(toggle);
      await waitFor(() => expect(storedTheme(shell)).toBe(localStorage.getItem("nobra_theme")));
      seen.push([toggle.getAttribute("aria-label"), storedTheme(shell), themeAttribute()]);
    }
    expect(seen).toEqual([
      ["Switch to system theme", "light", "light"],
      ["Switch to dark theme", "system", "light"],
      ["Switch to light theme", "dark", "dark"],
    ]);
  });

  it("under system follows the system appearance without a reload, wordmark included", async () => {
    scheme.setLight(false);
    shell.stores.set(STORE, new Map([["nobra_theme", "system"]]));
    render(<WindowTitleBar />);
    await waitFor(() => expect(themeAttribute()).toBe("dark"));
    expect(screen.getByAltText("Nobra")).toHaveAttribute("src", WORDMARK_DARK_SRC);

    act(() => scheme.setLight(true));
    expect(themeAttribute()).toBe("light");
    expect(screen.getByAltText("Nobra")).toHaveAttribute("src", WORDMARK_LIGHT_SRC);
  });

  it("shares one preference between every user", async () => {
    render(
      <>
        <ThemeToggle />
        <ThemeToggle />
      </>,
    );
    const [first, second] = screen.getAllByRole("button");
    await waitFor(() => expect(shell.calls.some((c) => c.cmd === "store.get")).toBe(true));
    await userEvent.click(first);
    expect(second).toHaveAccessibleName("Switch to dark theme");
  });

  it("keeps a choice made while the store is still being read", async () => {
    let answer: (value: unknown) => void = () => {};
    shell.handle("store.get", () => new Promise((resolve) => (answer = resolve)));
    render(<ThemeToggle />);
    await userEvent.click(screen.getByRole("button")); // light → system
    await act(async () => answer("dark"));
    await waitFor(() => expect(storedTheme(shell)).toBe("system"));
    expect(screen.getByRole("button")).toHaveAccessibleName("Switch to dark theme");
    expect(localStorage.getItem("nobra_theme")).toBe("system");
  });

  // Lets the first mount's read of the store settle.
  const settle = () => act(async () => {});

  it("shows a title other than the product name as text, and nothing for an empty one", async () => {
    const { rerender } = render(<WindowTitleBar title="Setup" />);
    await settle();
    expect(screen.getByText("Setup")).toBeInTheDocument();
    expect(screen.queryByAltText("Nobra")).not.toBeInTheDocument();
    rerender(<WindowTitleBar title="" />);
    expect(screen.queryByText("Setup")).not.toBeInTheDocument();
    expect(screen.queryByAltText("Nobra")).not.toBeInTheDocument();
  });

  it("drags from the title, not from the toggle, the trailing content or the window buttons", async () => {
    render(<WindowTitleBar title="Setup" trailing={<span>3 new</span>} />);
    await settle();
    const drags = () => shell.calls.filter((c) => c.cmd === "window.start_dragging").length;
    fireEvent.pointerDown(screen.getByText("Setup"), { button: 0 });
    expect(drags()).toBe(1);
    fireEvent.pointerDown(screen.getByText("3 new"), { button: 0 });
    fireEvent.pointerDown(screen.getByRole("button", { name: /Switch to/ }), { button: 0 });
    fireEvent.pointerDown(screen.getByRole("button", { name: "Minimize" }), { button: 0 });
    expect(drags()).toBe(1);
  });

  it("drives the window through its own buttons", async () => {
    render(<WindowTitleBar />);
    await userEvent.click(screen.getByRole("button", { name: "Minimize" }));
    await userEvent.click(screen.getByRole("button", { name: "Maximize or restore" }));
    await userEvent.click(screen.getByRole("button", { name: "Close" }));
    expect(shell.calls.map((c) => c.cmd).filter((c) => c.startsWith("window."))).toEqual([
      "window.minimize",
      "window.toggle_maximize",
      "window.close",
    ]);
  });
});
