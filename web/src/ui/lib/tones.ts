// Tone names of the kit mapped to the theme's colour classes (written out in full so the
// stylesheet generator finds them).
export type Tone = "primary" | "pink" | "yellow" | "green" | "blue" | "red" | "delivered";

export const TONE_TEXT: Record<Tone, string> = {
  primary: "text-nobra-primary",
  pink: "text-nobra-pink",
  yellow: "text-nobra-yellow",
  green: "text-nobra-green",
  blue: "text-nobra-blue",
  red: "text-nobra-red",
  delivered: "text-nobra-delivered",
};

export const TONE_SOFT_BG: Record<Tone, string> = {
  primary: "bg-nobra-primary-soft",
  pink: "bg-nobra-pink-soft",
  yellow: "bg-nobra-yellow-soft",
  green: "bg-nobra-green-soft",
  blue: "bg-nobra-blue-soft",
  red: "bg-nobra-red-soft",
  delivered: "bg-nobra-delivered-soft",
};

/** Keyboard focus ring of buttons and picker fields. */
export const FOCUS_RING = "outline-none focus-visible:ring-2 focus-visible:ring-nobra-primary/40";
