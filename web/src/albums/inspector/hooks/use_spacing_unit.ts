// The length unit the inspector shows, remembered on this computer and shared by every field
// that shows a length, so switching it in one place switches it everywhere.
import { useSyncExternalStore } from "react";
import { parseSpacingUnit, SPACING_UNIT_KEY, type SpacingUnit } from "../lib/units";

const listeners = new Set<() => void>();
/** The unit chosen while storage refused to keep it: it still holds for this window. */
let unstored: SpacingUnit | null = null;

function snapshot(): SpacingUnit {
  if (unstored) return unstored;
  try {
    return parseSpacingUnit(window.localStorage.getItem(SPACING_UNIT_KEY));
  } catch {
    return "in";
  }
}

function subscribe(listener: () => void) {
  listeners.add(listener);
  return () => void listeners.delete(listener);
}

export function setSpacingUnit(unit: SpacingUnit) {
  try {
    window.localStorage.setItem(SPACING_UNIT_KEY, unit);
    unstored = null;
  } catch {
    unstored = unit;
  }
  listeners.forEach((listener) => listener());
}

export function useSpacingUnit(): [SpacingUnit, (unit: SpacingUnit) => void] {
  return [useSyncExternalStore(subscribe, snapshot), setSpacingUnit];
}
