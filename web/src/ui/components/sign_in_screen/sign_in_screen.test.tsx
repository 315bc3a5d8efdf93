import { act, fireEvent, render, screen } from "@testing-library/react";
import { PRIVACY_POLICY_URL } from "../../../lib";
import { installFakeShell, type FakeShell } from "../../../lib/native/testing";
import { SPLASH_SRC, SplashScreen } from "../splash_screen/splash_screen";
import { API_BASE } from "../../../lib";
import {
  APP_ICON_SRC,
  NO_BROWSER_TEXT,
  SIGN_IN_PENDING_MS,
  SignInScreen,
  offersAppleSignIn,
} from "./sign_in_screen";

let shell: FakeShell;
beforeEach(() => {
  shell = installFakeShell();
  shell.handle("window.start_dragging", () => null);
  shell.handle("opener.open_url", () => null);
});
afterEach(() => {
  shell.restore();
  vi.useRealTimers();
});

const drags = () => shell.calls.filter((c) => c.cmd === "window.start_dragging").length;
const buttons = () => [screen.getByTestId("sign-in-apple"), screen.getByTestId("sign-in-google")];

function renderSignIn(error: string | null = null) {
  const onSignInGoogle = vi.fn();
  const onSignInApple = vi.fn();
  render(
    <SignInScreen onSignInGoogle={onSignInGoogle} onSignInApple={onSignInApple} error={error} />,
  );
  return { onSignInGoogle, onSignInApple };
}

describe("SignInScreen", () => {
  it.each([
    ["Win32", false],
    ["windows", false],
    ["Linux x86_64", true],
    ["MacIntel", true],
    ["", true],
  ])("offers Apple on platform %j: %s", (platform, expected) => {
    expect(offersAppleSignIn(platform)).toBe(expected);
  });

  it("shows only the Google button on Windows", () => {
    const platform = vi.spyOn(navigator, "platform", "get").mockReturnValue("Win32");
    renderSignIn();
    expect(screen.queryByText("Continue with Apple")).toBeNull();
    expect(screen.getByText("Continue with Google")).toBeInTheDocument();
    platform.mockRestore();
  });

  it("shows the mark and both buttons elsewhere", () => {
    renderSignIn();
    const mark = screen.getByAltText("Nobra");
    expect(mark).toHaveAttribute("src", APP_ICON_SRC);
    expect(mark).toHaveAttribute("draggable", "false");
    expect(buttons().map((b) => b.textContent)).toEqual([
      "Continue with Apple",
      "Continue with Google",
    ]);
  });

  it("waits for the browser, and is usable again once the window has the focus", () => {
    const { onSignInGoogle } = renderSignIn();
    fireEvent.click(screen.getByText("Continue with Google"));
    expect(onSignInGoogle).toHaveBeenCalledTimes(1);
    expect(buttons().every((b) => (b as HTMLButtonElement).disabled)).toBe(true);
    expect(screen.getByTestId("sign-in-google")).toHaveTextContent("Opening Google…");
    act(() => void window.dispatchEvent(new Event("focus")));
    expect(buttons().some((b) => (b as HTMLButtonElement).disabled)).toBe(false);
    expect(screen.getByTestId("sign-in-google")).toHaveTextContent("Continue with Google");
  });

  it("is usable again when the native window gets the focus back", async () => {
    renderSignIn();
    fireEvent.click(screen.getByText("Continue with Google"));
    await act(async () => {});
    const google = screen.getByTestId("sign-in-google") as HTMLButtonElement;
    act(() => shell.fire("window:focus-changed", { label: "main", focused: false }));
    act(() => shell.fire("window:focus-changed", { label: "album-editor", focused: true }));
    expect(google.disabled).toBe(true);
    act(() => shell.fire("window:focus-changed", { label: "main", focused: true }));
    expect(google.disabled).toBe(false);
  });

  it("stays disabled for 30 s while the user stays in the browser", () => {
    vi.useFakeTimers();
    const { onSignInApple } = renderSignIn();
    fireEvent.click(screen.getByText("Continue with Apple"));
    expect(onSignInApple).toHaveBeenCalledTimes(1);
    expect(screen.getByTestId("sign-in-apple")).toHaveTextContent("Opening Apple…");
    act(() => vi.advanceTimersByTime(SIGN_IN_PENDING_MS - 1));
    expect((screen.getByTestId("sign-in-google") as HTMLButtonElement).disabled).toBe(true);
    act(() => vi.advanceTimersByTime(1));
    expect((screen.getByTestId("sign-in-google") as HTMLButtonElement).disabled).toBe(false);
    expect(screen.getByTestId("sign-in-apple")).toHaveTextContent("Continue with Apple");
  });

  it("is usable again at once when the sign-in page could not be opened", async () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    render(
      <SignInScreen
        onSignInGoogle={() => Promise.reject("no browser")}
        onSignInApple={() => undefined}
        error={null}
      />,
    );
    fireEvent.click(screen.getByText("Continue with Google"));
    await act(async () => {});
    expect((screen.getByTestId("sign-in-google") as HTMLButtonElement).disabled).toBe(false);
    warn.mockRestore();
  });

  it.each([
    ["Google", "google"],
    ["Apple", "apple"],
  ])("shows where to sign in with %s by hand when no browser opens", async (name, provider) => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    shell.handle("clipboard.write_text", () => null);
    let opens = false;
    render(
      <SignInScreen
        onSignInGoogle={() => (opens ? undefined : Promise.reject("no browser"))}
        onSignInApple={() => (opens ? undefined : Promise.reject("no browser"))}
        error={null}
      />,
    );
    fireEvent.click(screen.getByText(`Continue with ${name}`));
    await act(async () => {});
    const area = screen.getByTestId("sign-in-error");
    expect(area).toHaveTextContent(NO_BROWSER_TEXT);
    const address = `${API_BASE}/auth/${provider}/start?redirect_scheme=nobra`;
    expect(screen.getByTestId("sign-in-address")).toHaveValue(address);

    fireEvent.click(screen.getByTestId("sign-in-copy-address"));
    await act(async () => {});
    expect(shell.calls).toContainEqual({
      cmd: "clipboard.write_text",
      args: { text: address },
    });
    expect(screen.getByTestId("sign-in-copy-address")).toHaveTextContent("Copied");

    // A new attempt that opens the browser clears it.
    opens = true;
    fireEvent.click(screen.getByText(`Continue with ${name}`));
    await act(async () => {});
    expect(screen.queryByTestId("sign-in-error")).toBeNull();
    vi.mocked(console.warn).mockRestore();
  });

  it("shows the session's error in one cut line and keeps the buttons usable", () => {
    renderSignIn("Authentication failed\nThe code was already used");
    const banner = screen.getByTestId("sign-in-error");
    const title = banner.querySelector("p");
    expect(title?.textContent).toBe("Authentication failed\nThe code was already used");
    expect(title).toHaveClass("truncate");
    expect(buttons().some((b) => (b as HTMLButtonElement).disabled)).toBe(false);
  });

  it("opens the privacy policy outside the page", async () => {
    renderSignIn();
    const link = screen.getByRole("link", { name: "Privacy Policy" });
    expect(link.closest("p")).toHaveTextContent("By continuing you agree to our Privacy Policy");
    const click = new MouseEvent("click", { bubbles: true, cancelable: true });
    await act(async () => void link.dispatchEvent(click));
    expect(click.defaultPrevented).toBe(true);
    expect(PRIVACY_POLICY_URL.endsWith("/privacy.html")).toBe(true);
    expect(shell.calls).toContainEqual({
      cmd: "opener.open_url",
      args: { url: PRIVACY_POLICY_URL },
    });
  });

  it("moves the window from the top strip, not from the buttons or the link", () => {
    renderSignIn();
    const strip = screen.getByTestId("sign-in-screen").firstElementChild as HTMLElement;
    fireEvent.pointerDown(strip, { button: 0 });
    expect(drags()).toBe(1);
    fireEvent.pointerDown(screen.getByTestId("sign-in-google"), { button: 0 });
    fireEvent.pointerDown(screen.getByRole("link", { name: "Privacy Policy" }), { button: 0 });
    fireEvent.pointerDown(screen.getByAltText("Nobra"), { button: 0 });
    expect(drags()).toBe(1);
  });
});

describe("SplashScreen", () => {
  it("shows the splash picture and moves the window from anywhere on it", () => {
    render(<SplashScreen />);
    const picture = screen.getByAltText("Nobra");
    expect(picture).toHaveAttribute("src", SPLASH_SRC);
    expect(picture).toHaveAttribute("width", "380");
    expect(picture).toHaveAttribute("draggable", "false");
    fireEvent.pointerDown(picture, { button: 0 });
    fireEvent.pointerDown(screen.getByTestId("splash-screen"), { button: 0 });
    expect(drags()).toBe(2);
  });
});
