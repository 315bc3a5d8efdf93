import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import { installFakeShell, type FakeShell } from "../native/testing";
import { fakeColourScheme, type FakeColourScheme } from "./testing";
import {
  loadThemePreference,
  restoreTheme,
  saveTheme,
  systemTheme,
  THEME_STORAGE_KEY,
} from "./theme";

const STORE = "nobra-data.json";
const themeAttribute = () => document.documentElement.getAttribute("data-theme");

let scheme: FakeColourScheme | null = null;
function systemLight(light: boolean | null) {
  scheme?.restore();
  scheme = light === null ? null : fakeColourScheme(light);
}

beforeEach(() => {
  localStorage.clear();
  document.documentElement.removeAttribute("data-theme");
});
afterEach(() => {
  systemLight(null);
  vi.restoreAllMocks();
});

describe("loadThemePreference and systemTheme", () => {
  it.each([
    [null, "light"],
    ["dark", "dark"],
    ["system", "system"],
    ["blue", "light"],
    ["Dark", "light"],
  ])("local storage %j reads %s", (stored, expected) => {
    if (stored !== null) localStorage.setItem(THEME_STORAGE_KEY, stored);
    expect(loadThemePreference()).toBe(expected);
  });

  it("counts a storage failure as absent", () => {
    vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
      throw new Error("denied");
    });
    expect(loadThemePreference()).toBe("light");
  });

  it.each([
    [null, "light"],
    [true, "light"],
    [false, "dark"],
  ])("a system preferring light %j is %s", (light, expected) => {
    systemLight(light);
    expect(systemTheme()).toBe(expected);
  });
});

describe("restoreTheme and saveTheme", () => {
  let shell: FakeShell;
  beforeEach(() => {
    shell = installFakeShell();
  });
  afterEach(() => shell.restore());

  const putStore = (value: unknown) =>
    shell.stores.set(STORE, new Map([[THEME_STORAGE_KEY, value]]));

  it.each([
    // store, local storage, system light, restored, data-theme
    ["dark", "light", true, "dark", "dark"],
    ["system", "dark", false, "system", "dark"],
    ["light", "system", false, "light", "light"],
    [undefined, "dark", true, "dark", "dark"],
    ["blue", "system", false, "system", "dark"],
    [42, null, true, "light", "light"],
  ])("store %j over local %j gives %s", async (stored, local, light, restored, attribute) => {
    systemLight(light);
    if (stored !== undefined) putStore(stored);
    if (local !== null) localStorage.setItem(THEME_STORAGE_KEY, local);
    await expect(restoreTheme()).resolves.toBe(restored);
    expect(themeAttribute()).toBe(attribute);
    expect(localStorage.getItem(THEME_STORAGE_KEY)).toBe(restored);
  });

  it("falls back to local storage when the store fails", async () => {
    shell.handle("store.get", () => {
      throw "store unavailable";
    });
    localStorage.setItem(THEME_STORAGE_KEY, "dark");
    await expect(restoreTheme()).resolves.toBe("dark");
    expect(themeAttribute()).toBe("dark");
  });

  it("saves to both places, and still applies when the store fails", async () => {
    await saveTheme("dark");
    expect(shell.stores.get(STORE)?.get(THEME_STORAGE_KEY)).toBe("dark");
    expect(localStorage.getItem(THEME_STORAGE_KEY)).toBe("dark");

    shell.handle("store.set", () => {
      throw "disk full";
    });
    await expect(saveTheme("light")).resolves.toBeUndefined();
    expect(themeAttribute()).toBe("light");
    expect(localStorage.getItem(THEME_STORAGE_KEY)).toBe("light");
  });
});

describe("the entry document's inline bootstrap", () => {
  const html = readFileSync(resolve(__dirname, "../../../index.html"), "utf8");
  const script = /<script>([\s\S]*?)<\/script>/.exec(html)?.[1] ?? "";
  const runBootstrap = () => new Function(script)();

  it("runs in the head before the page's module script", () => {
    expect(script).toContain("nobra_theme");
    expect(html.indexOf("<script>")).toBeLessThan(html.indexOf('<script type="module"'));
  });

  it.each([
    // local storage, system light (null: no media queries), data-theme
    [null, true, "light"],
    [null, false, "light"],
    ["dark", true, "dark"],
    ["light", false, "light"],
    ["system", false, "dark"],
    ["system", true, "light"],
    ["system", null, "light"],
    ["blue", false, "light"],
  ])("local %j with system light %j starts %s", (stored, light, expected) => {
    systemLight(light);
    if (stored !== null) localStorage.setItem(THEME_STORAGE_KEY, stored);
    runBootstrap();
    expect(themeAttribute()).toBe(expected);
  });

  it("treats unreadable local storage as unset", () => {
    vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
      throw new Error("denied");
    });
    runBootstrap();
    expect(themeAttribute()).toBe("light");
  });
});
