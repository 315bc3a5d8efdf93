// The colours a user picks from for an expense category or a money bucket, and the grey of none.
export const SWATCHES: readonly { label: string; color: string }[] = [
  { label: "Red", color: "#EF6461" },
  { label: "Amber", color: "#F2A65A" },
  { label: "Yellow", color: "#F4D35E" },
  { label: "Green", color: "#6A9C89" },
  { label: "Blue", color: "#4C86A8" },
  { label: "Purple", color: "#7B6FD6" },
  { label: "Pink", color: "#D66BA0" },
  { label: "Gray", color: "#8B8D98" },
];

/** What a category or bucket without a colour of its own is drawn in. */
export const NO_SWATCH_COLOUR = "#8B8D98";
