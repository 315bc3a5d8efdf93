// Keyboard handling of booking rows and cards: Enter or Space opens, the arrows move the focus
// to the neighbouring row.
import type { KeyboardEvent } from "react";

const FOCUSABLE = "[tabindex], button, a[href], input";

function focusTarget(element: Element): HTMLElement | null {
  if (element.matches(FOCUSABLE)) return element as HTMLElement;
  return element.querySelector<HTMLElement>(FOCUSABLE);
}

export function onListArrowKeys(event: KeyboardEvent<HTMLElement>): void {
  if (event.key !== "ArrowDown" && event.key !== "ArrowUp") return;
  const active = (document.activeElement as HTMLElement | null) ?? event.currentTarget;
  const row = active.closest("li") ?? active;
  event.preventDefault();
  const sibling = event.key === "ArrowDown" ? row.nextElementSibling : row.previousElementSibling;
  if (sibling) focusTarget(sibling)?.focus();
}

export function onCardKeyDown(event: KeyboardEvent<HTMLElement>, activate: () => void): void {
  if (event.key === "Enter" || event.key === " ") {
    event.preventDefault();
    activate();
    return;
  }
  onListArrowKeys(event);
}
