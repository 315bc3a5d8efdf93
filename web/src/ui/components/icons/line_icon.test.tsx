import { render } from "@testing-library/react";
import { iconClassName } from "./line_icon";
import { ImageIcon, PlayIcon } from "./icons";
import { GalleriesIcon } from "./sidebar_icons";

describe("line icons", () => {
  // Two heights on one element leave the size to the style sheet's order: the caller's wins.
  it.each([
    [undefined, "h-3.5 w-3.5 shrink-0"],
    ["text-nobra-gray-400", "h-3.5 w-3.5 shrink-0 text-nobra-gray-400"],
    ["h-3 w-3", "shrink-0 h-3 w-3"],
    ["h-6 w-6 text-nobra-pink", "shrink-0 h-6 w-6 text-nobra-pink"],
    ["size-5", "shrink-0 size-5"],
    ["hover:opacity-80", "h-3.5 w-3.5 shrink-0 hover:opacity-80"],
  ])("%j gives %j", (className, expected) => {
    expect(iconClassName(className)).toBe(expected);
  });

  it.each([
    [undefined, "h-[22px] w-[22px] shrink-0"],
    ["h-4 w-4", "shrink-0 h-4 w-4"],
  ])("draws the sidebar's set on its finer grid, %j giving %j", (className, expected) => {
    const { container } = render(<GalleriesIcon className={className} />);
    const svg = container.querySelector("svg")!;
    expect(svg.getAttribute("viewBox")).toBe("0 0 32 32");
    expect(svg.getAttribute("class")).toBe(expected);
  });

  it("fills the marks drawn filled and strokes the others", () => {
    const { container } = render(
      <>
        <PlayIcon />
        <ImageIcon />
      </>,
    );
    const [play, image] = container.querySelectorAll("svg");
    expect(play.getAttribute("fill")).toBe("currentColor");
    expect(image.getAttribute("fill")).toBe("none");
    expect(image.getAttribute("aria-hidden")).toBe("true");
  });
});
