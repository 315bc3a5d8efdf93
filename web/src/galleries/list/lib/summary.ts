// The line under the gallery list's tabs that says how many galleries are shown.
export interface SummaryInput {
  /** Galleries in the visible groups. */
  count: number;
  narrowed: boolean;
  fetching: boolean;
  loadingMore: boolean;
}

export function gallerySummary({ count, narrowed, fetching, loadingMore }: SummaryInput): string {
  let text: string;
  if (narrowed && fetching) text = "Filtering…";
  else if (narrowed) text = count === 0 ? "No matches" : `${count} found`;
  else if (count === 0) text = "No galleries";
  else text = `${count} ${count === 1 ? "gallery" : "galleries"}`;
  return loadingMore ? `${text} · …` : text;
}
