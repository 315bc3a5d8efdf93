import { describe, expect, it } from "vitest";
import { isEditableTarget, isModKey, modKeyLabel } from "./keys";

describe("modKeyLabel", () => {
  it.each([
    ["MacIntel", "⌘"],
    ["iPhone", "⌘"],
    ["ipad", "⌘"],
    ["iPod touch", "⌘"],
    ["Linux x86_64", "Ctrl+"],
    ["Win32", "Ctrl+"],
    ["", "Ctrl+"],
  ])("%j gives %j", (platform, label) => {
    expect(modKeyLabel(platform)).toBe(label);
  });
});

describe("isModKey", () => {
  it.each([
    [{ metaKey: true, ctrlKey: false }, true],
    [{ metaKey: false, ctrlKey: true }, true],
    [{ metaKey: false, ctrlKey: false }, false],
  ])("%j is %s", (event, held) => {
    expect(isModKey(event)).toBe(held);
  });
});

describe("isEditableTarget", () => {
  const make = (html: string) => {
    const host = document.createElement("div");
    host.innerHTML = html;
    document.body.append(host);
    return host.querySelector("[data-t]");
  };

  it.each([
    ["<input data-t>", true],
    ["<textarea data-t></textarea>", true],
    ["<select data-t></select>", true],
    ['<div contenteditable="true"><span data-t>x</span></div>', true],
    ['<div contenteditable=""><b data-t>x</b></div>', true],
    ['<div contenteditable="false"><b data-t>x</b></div>', false],
    ["<button data-t>x</button>", false],
    ["<div data-t>x</div>", false],
  ])("%s is %s", (html, editable) => {
    expect(isEditableTarget(make(html))).toBe(editable);
  });

  it("is false for the window and for no target", () => {
    expect(isEditableTarget(window)).toBe(false);
    expect(isEditableTarget(null)).toBe(false);
  });
});
