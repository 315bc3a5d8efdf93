// The flip view's keys: what a key press does to the book.
export type FlipKeyAction = "next" | "prev" | "first" | "last" | "exit";

export function flipKeyAction(key: string, fullscreen: boolean): FlipKeyAction | null {
  switch (key) {
    case "ArrowRight":
    case " ":
    case "PageDown":
      return "next";
    case "ArrowLeft":
    case "PageUp":
      return "prev";
    case "Home":
      return "first";
    case "End":
      return "last";
    case "Escape":
      // In fullscreen, Escape belongs to the window: it leaves fullscreen first.
      return fullscreen ? null : "exit";
    default:
      return null;
  }
}
