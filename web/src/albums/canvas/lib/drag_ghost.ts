// The picture that follows the pointer while a photo is dragged out of its frame to swap it.
import { dragGhostSize } from "./canvas_geometry";

/** A CSS url() of an address, quoted so that no character of it can end the value early. */
export const cssUrl = (address: string) =>
  `url("${address.replace(/[\\"]/g, "\\$&").replace(/[\n\r\f]/g, "")}")`;

export interface DragGhost {
  moveTo: (x: number, y: number) => void;
  /** The label under the picture over a target ("Swap" or "Place here"), or none. */
  setTarget: (label: string | null) => void;
  remove: () => void;
}

export function createDragGhost(
  imageUrl: string,
  frameRect: { width: number; height: number },
  sourceElement: HTMLElement | null,
  root: Document = document,
): DragGhost {
  const { width, height } = dragGhostSize(frameRect.width / Math.max(frameRect.height, 1));
  const ghost = root.createElement("div");
  ghost.setAttribute("data-testid", "album-drag-ghost");
  Object.assign(ghost.style, {
    position: "fixed",
    left: "0px",
    top: "0px",
    width: `${width}px`,
    height: `${height}px`,
    zIndex: "1000",
    pointerEvents: "none",
    borderRadius: "10px",
    backgroundImage: imageUrl ? cssUrl(imageUrl) : "none",
    backgroundColor: "#d6d3ce",
    backgroundSize: "cover",
    backgroundPosition: "center",
    boxShadow: "0 12px 28px rgba(0,0,0,0.35), 0 0 0 3px #fff",
    opacity: "0",
    transition: "opacity 120ms ease-out, transform 120ms ease-out",
    willChange: "transform",
  });
  const label = root.createElement("div");
  Object.assign(label.style, {
    position: "absolute",
    left: "50%",
    top: "100%",
    marginTop: "8px",
    transform: "translateX(-50%)",
    padding: "2px 8px",
    borderRadius: "9999px",
    background: "rgba(17,17,17,0.85)",
    color: "#fff",
    font: "600 11px system-ui, sans-serif",
    whiteSpace: "nowrap",
    display: "none",
  });
  ghost.appendChild(label);
  root.body.appendChild(ghost);
  const previousCursor = root.body.style.cursor;
  root.body.style.cursor = "grabbing";
  sourceElement?.setAttribute("data-swap-source", "true");
  let x = 0;
  let y = 0;
  let over = false;
  const place = () => {
    const pose = over ? "rotate(0deg) scale(0.92)" : "rotate(-4deg)";
    ghost.style.transform = `translate(${x - width / 2}px, ${y - height / 2}px) ${pose}`;
  };
  requestAnimationFrame(() => (ghost.style.opacity = "0.95"));
  return {
    moveTo(nextX, nextY) {
      x = nextX;
      y = nextY;
      place();
    },
    setTarget(text) {
      over = text !== null;
      label.textContent = text ?? "";
      label.style.display = text ? "block" : "none";
      place();
    },
    remove() {
      ghost.remove();
      root.body.style.cursor = previousCursor;
      sourceElement?.removeAttribute("data-swap-source");
    },
  };
}
