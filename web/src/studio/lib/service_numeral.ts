// Rate card numbering: Roman numerals up to ten, plain numbers after.
const ROMAN = ["I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"];

/** The label of the service at a 1-based position. */
export function serviceNumeral(position: number): string {
  return ROMAN[position - 1] ?? String(position);
}
