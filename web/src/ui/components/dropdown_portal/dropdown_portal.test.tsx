import { act, fireEvent, render, screen } from "@testing-library/react";
import { useRef } from "react";
import { DropdownPortal, type DropdownPortalProps } from "./dropdown_portal";

type Box = { left: number; top: number; width: number; height: number };

function Harness({ anchor, ...props }: { anchor: Box } & Partial<DropdownPortalProps>) {
  const ref = useRef<HTMLButtonElement>(null);
  return (
    <div style={{ overflow: "hidden" }} data-testid="clip">
      <button
        ref={(element) => {
          ref.current = element;
          if (element) {
            element.getBoundingClientRect = () =>
              new DOMRect(anchor.left, anchor.top, anchor.width, anchor.height);
          }
        }}
      >
        Anchor
      </button>
      <DropdownPortal anchorRef={ref} open {...props}>
        <span>Menu</span>
      </DropdownPortal>
    </div>
  );
}

describe("DropdownPortal", () => {
  const layerSize = { width: 240, height: 200 };
  beforeAll(() => {
    Object.defineProperty(window, "innerWidth", { configurable: true, value: 1000 });
    Object.defineProperty(window, "innerHeight", { configurable: true, value: 800 });
    vi.spyOn(HTMLElement.prototype, "offsetWidth", "get").mockImplementation(() => layerSize.width);
    vi.spyOn(HTMLElement.prototype, "offsetHeight", "get").mockImplementation(
      () => layerSize.height,
    );
  });
  afterAll(() => vi.restoreAllMocks());

  const layer = () => screen.getByText("Menu").parentElement!;

  it("renders into the body, marked, fixed on the dropdown level, as wide as its anchor", () => {
    render(<Harness anchor={{ left: 100, top: 100, width: 300, height: 32 }} />);
    expect(layer().parentElement).toBe(document.body);
    expect(screen.getByTestId("clip")).not.toContainElement(layer());
    expect(layer()).toHaveAttribute("data-dropdown-portal");
    expect(layer().style).toMatchObject({
      position: "fixed",
      zIndex: "220",
      width: "300px",
      left: "100px",
      top: "136px",
      visibility: "visible",
    });
  });

  it("is right-aligned near the right edge and opens above near the bottom", () => {
    render(<Harness anchor={{ left: 880, top: 700, width: 100, height: 32 }} minWidth={240} />);
    expect(layer().style).toMatchObject({ width: "240px", left: "740px", top: "496px" });
  });

  it("is pinned 8 px above the bottom when there is no room above", () => {
    render(<Harness anchor={{ left: 100, top: 150, width: 100, height: 32 }} />);
    layerSize.height = 700;
    act(() => void fireEvent(window, new Event("resize")));
    expect(layer().style.top).toBe("92px");
    layerSize.height = 200;
  });

  it("follows its anchor on scrolls anywhere in the document", () => {
    const anchor = { left: 100, top: 100, width: 200, height: 32 };
    render(<Harness anchor={anchor} />);
    anchor.top = 40;
    act(() => void fireEvent.scroll(screen.getByTestId("clip")));
    expect(layer().style.top).toBe("76px");
  });

  it("renders nothing while closed", () => {
    render(<Harness anchor={{ left: 0, top: 0, width: 10, height: 10 }} open={false} />);
    expect(screen.queryByText("Menu")).not.toBeInTheDocument();
  });
});
