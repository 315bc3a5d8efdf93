import { flipKeyAction } from "./flip_keys";

describe("the flip view's keys", () => {
  it.each([
    ["ArrowRight", false, "next"],
    [" ", false, "next"],
    ["PageDown", false, "next"],
    ["ArrowLeft", false, "prev"],
    ["PageUp", false, "prev"],
    ["Home", false, "first"],
    ["End", true, "last"],
    ["Escape", false, "exit"],
    ["Escape", true, null],
    ["ArrowUp", false, null],
  ])("%j (fullscreen %s) does %s", (key, fullscreen, action) => {
    expect(flipKeyAction(key, fullscreen)).toBe(action);
  });
});
