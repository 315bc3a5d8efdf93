// Rows that act as buttons answer Enter and Space like one.
import type { KeyboardEvent } from "react";

export function activateOnKeys(action: () => void) {
  return (event: KeyboardEvent) => {
    if (event.target !== event.currentTarget) return;
    if (event.key === "Enter" || event.key === " ") {
      event.preventDefault();
      action();
    }
  };
}
