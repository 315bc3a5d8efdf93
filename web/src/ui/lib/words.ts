// Names as the studio shows them in titles.

/** Trims and upper-cases the first letter of every word, leaving the rest as it is. */
export function capitalizeWords(text: string | null | undefined): string {
  return (text ?? "").trim().replace(/(^|\s)(\S)/gu, (_, space: string, first: string) => {
    return space + first.toUpperCase();
  });
}
