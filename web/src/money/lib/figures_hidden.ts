// The switch that hides money figures in every money view, kept in local storage and the store.

export const FIGURES_HIDDEN_KEY = "nobra_money_figures_hidden";
export const FIGURES_HIDDEN_EVENT = "money:figures-hidden-changed";
export const HIDDEN_AMOUNT = "••••••";
export const HIDDEN_COMPACT = "••••";

/** true / "true" and false / "false"; anything else is no value. */
export function parseHiddenFlag(value: unknown): boolean | null {
  if (value === true || value === "true") return true;
  if (value === false || value === "false") return false;
  return null;
}
