import { appPlatformFor, platformName } from "./platform";

describe("platform header", () => {
  it.each([
    ["Linux x86_64", "desktop-linux"],
    ["", "desktop-linux"],
    ["Win32", "desktop-windows"],
    ["windows", "desktop-windows"],
    ["MacIntel", "desktop-macos"],
  ])("%j → %s", (name, expected) => {
    expect(appPlatformFor(name)).toBe(expected);
  });

  it.each([
    [{ userAgentData: { platform: "Linux" }, platform: "X" }, "Linux"],
    [{ userAgentData: { platform: "" }, platform: "Linux x86_64" }, "Linux x86_64"],
    [{}, ""],
    [undefined, ""],
  ])("platform name of %j", (nav, expected) => {
    expect(platformName(nav)).toBe(expected);
  });
});
