import { describe, expect, it } from "vitest";
import { createDragGhost, cssUrl } from "./drag_ghost";

describe("cssUrl", () => {
  it.each([
    ["http://127.0.0.1/a%20b.jpg", 'url("http://127.0.0.1/a%20b.jpg")'],
    ['x") , url("evil', 'url("x\\") , url(\\"evil")'],
    ["a\\b\nc", 'url("a\\\\bc")'],
  ])("quotes %j", (address, css) => expect(cssUrl(address)).toBe(css));
});

describe("createDragGhost", () => {
  it("follows the pointer, labels its target, and leaves nothing behind", () => {
    const source = document.createElement("div");
    const ghost = createDragGhost("photo.jpg", { width: 200, height: 300 }, source);
    const element = document.querySelector<HTMLElement>('[data-testid="album-drag-ghost"]')!;
    expect([element.style.width, element.style.height]).toEqual(["88px", "132px"]);
    expect(document.body.style.cursor).toBe("grabbing");
    expect(source.getAttribute("data-swap-source")).toBe("true");
    ghost.moveTo(100, 100);
    expect(element.style.transform).toContain("rotate(-4deg)");
    ghost.setTarget("Swap");
    expect(element.textContent).toBe("Swap");
    expect(element.style.transform).toContain("scale(0.92)");
    ghost.remove();
    expect(document.querySelector('[data-testid="album-drag-ghost"]')).toBeNull();
    expect(document.body.style.cursor).toBe("");
    expect(source.hasAttribute("data-swap-source")).toBe(false);
  });
});
