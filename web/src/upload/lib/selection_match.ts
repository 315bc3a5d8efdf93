// The delivery check: which of the files to deliver the client picked, and which are extras.
import type { CollectedFile } from "../../lib";
import { fileNameInList } from "./selection_facts";

export interface SelectionMatch {
  matched: CollectedFile[];
  unmatched: CollectedFile[];
}

export function matchSelection(
  files: readonly CollectedFile[],
  selectedNames: ReadonlySet<string> | readonly string[],
  removedPaths: ReadonlySet<string> = new Set(),
): SelectionMatch {
  const names = [...selectedNames];
  const kept = files.filter((f) => !removedPaths.has(f.path));
  return {
    matched: kept.filter((f) => fileNameInList(f.name, names)),
    unmatched: kept.filter((f) => !fileNameInList(f.name, names)),
  };
}
