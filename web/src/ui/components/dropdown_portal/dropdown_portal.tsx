// Menus, pickers and popovers rendered into the document body, so that no scrolling or
// clipping container cuts them, and kept on screen next to their anchor.
import {
  useLayoutEffect,
  useRef,
  useState,
  type HTMLAttributes,
  type ReactNode,
  type RefObject,
} from "react";
import { createPortal } from "react-dom";
import { joinClassNames } from "../../lib/class_names";
import { dropdownPosition, type AnchorRect } from "../../lib/dropdown_position";

/** Every dropdown layer carries this attribute. */
export const DROPDOWN_PORTAL_ATTRIBUTE = "data-dropdown-portal";

export const DROPDOWN_LAYER_Z = 220;
export const PICKER_LAYER_Z = 300;

export interface DropdownPortalProps extends Omit<HTMLAttributes<HTMLDivElement>, "style"> {
  anchorRef: RefObject<HTMLElement | null>;
  open: boolean;
  children: ReactNode;
  offsetY?: number;
  minWidth?: number;
  align?: "auto" | "start" | "end";
  fitViewport?: boolean;
  viewportPadding?: number;
  /** The stacking level; pickers sit above the plain dropdown layer. */
  zIndex?: number;
}

function rectOf(element: HTMLElement): AnchorRect & { width: number } {
  const { left, top, right, bottom, width } = element.getBoundingClientRect();
  return { left, top, right, bottom, width };
}

export function DropdownPortal({
  anchorRef,
  open,
  children,
  offsetY = 4,
  minWidth,
  align = "auto",
  fitViewport = true,
  viewportPadding = 8,
  zIndex = DROPDOWN_LAYER_Z,
  className = "max-h-[240px] overflow-y-auto",
  ...rest
}: DropdownPortalProps) {
  const [anchor, setAnchor] = useState<ReturnType<typeof rectOf> | null>(null);
  const [position, setPosition] = useState<{ left: number; top: number } | null>(null);
  const layerRef = useRef<HTMLDivElement>(null);

  useLayoutEffect(() => {
    if (!open) return;
    const measure = () => {
      if (anchorRef.current) setAnchor(rectOf(anchorRef.current));
    };
    measure();
    window.addEventListener("resize", measure);
    document.addEventListener("scroll", measure, true);
    return () => {
      window.removeEventListener("resize", measure);
      document.removeEventListener("scroll", measure, true);
      setAnchor(null);
      setPosition(null);
    };
  }, [open, anchorRef]);

  // First drawn invisible below the anchor; placed once its own size is known.
  useLayoutEffect(() => {
    const layer = layerRef.current;
    if (!open || !anchor || !layer) return;
    setPosition(
      dropdownPosition(anchor, layer.offsetWidth, layer.offsetHeight, {
        offsetY,
        align,
        fitViewport,
        viewportPadding,
      }),
    );
  }, [open, anchor, offsetY, align, fitViewport, viewportPadding]);

  if (!open || !anchor) return null;
  const width = minWidth !== undefined ? Math.max(anchor.width, minWidth) : anchor.width;
  return createPortal(
    <div
      ref={layerRef}
      {...rest}
      data-dropdown-portal=""
      className={joinClassNames(
        "rounded-[12px] bg-nobra-card ring-1 ring-nobra-border nobra-elevated-lg",
        className,
      )}
      style={{
        position: "fixed",
        zIndex,
        width,
        left: position?.left ?? anchor.left,
        top: position?.top ?? anchor.bottom + offsetY,
        visibility: position ? "visible" : "hidden",
      }}
    >
      {children}
    </div>,
    document.body,
  );
}
