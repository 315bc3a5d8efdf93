/** A field's id from its label: lower-cased, each run of white space replaced by "-". */
export function fieldIdFromLabel(label: string): string {
  return label.toLowerCase().replace(/\s+/g, "-");
}
