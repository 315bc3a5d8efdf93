import { installFakeShell, type FakeShell } from "../../lib/native/testing";
import { installContextMenuBlocker } from "./context_menu";
import { WINDOW_ACTIVE_ATTRIBUTE, trackWindowActive } from "./window_active";

describe("the context-menu blocker", () => {
  let remove: () => void;
  beforeEach(() => {
    document.body.innerHTML = `
      <input id="field" />
      <textarea id="notes"></textarea>
      <div contenteditable="true"><span id="rich">text</span></div>
      <div data-native-context-menu><p id="marked">link</p></div>
      <button id="button">Save</button>
      <img id="image" alt="" />
      <div contenteditable="false"><span id="not-editable">text</span></div>`;
    remove = installContextMenuBlocker();
  });
  afterEach(() => remove());

  it.each([
    ["field", true],
    ["notes", true],
    ["rich", true],
    ["marked", true],
    ["button", false],
    ["image", false],
    ["not-editable", false],
  ])("on #%s the system menu shows: %s", (id, shows) => {
    const event = new MouseEvent("contextmenu", { bubbles: true, cancelable: true });
    document.getElementById(id)!.dispatchEvent(event);
    expect(event.defaultPrevented).toBe(!shows);
  });

  it("lets a menu on a text node inside a field through", () => {
    const text = document.getElementById("rich")!.firstChild!;
    const event = new MouseEvent("contextmenu", { bubbles: true, cancelable: true });
    text.dispatchEvent(event);
    expect(event.defaultPrevented).toBe(false);
  });
});

describe("trackWindowActive", () => {
  let shell: FakeShell;
  const root = document.documentElement;
  beforeEach(() => {
    root.removeAttribute(WINDOW_ACTIVE_ATTRIBUTE);
    shell = installFakeShell();
  });
  afterEach(() => shell.restore());

  it("writes the focus state, then every change the shell reports for this window", async () => {
    shell.handle("window.is_focused", () => false);
    const stop = await trackWindowActive();
    expect(root.getAttribute(WINDOW_ACTIVE_ATTRIBUTE)).toBe("false");
    shell.fire("window:focus-changed", { label: "main", focused: true });
    expect(root.getAttribute(WINDOW_ACTIVE_ATTRIBUTE)).toBe("true");
    shell.fire("window:focus-changed", { label: "album-editor", focused: false });
    expect(root.getAttribute(WINDOW_ACTIVE_ATTRIBUTE)).toBe("true");
    stop?.();
  });

  it("leaves the attribute unset when the shell cannot tell", async () => {
    shell.handle("window.is_focused", () => {
      throw "no such window";
    });
    await trackWindowActive();
    expect(root.hasAttribute(WINDOW_ACTIVE_ATTRIBUTE)).toBe(false);
  });
});
