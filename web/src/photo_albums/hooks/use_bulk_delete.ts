// The bulk delete of photobooks as the frame follows it.
import { useEffect, useRef, useSyncExternalStore } from "react";
import { bulkDeleteState, subscribeBulkDelete, subscribeBulkDeleteFinished } from "../lib";

export function useBulkDeleteState() {
  return useSyncExternalStore(subscribeBulkDelete, bulkDeleteState);
}

/** Calls `onFinished` with the summary each time a bulk delete of photobooks ends. */
export function useOnBulkDeleteFinished(onFinished: (summary: string) => void): void {
  const latest = useRef(onFinished);
  latest.current = onFinished;
  useEffect(() => subscribeBulkDeleteFinished((summary) => latest.current(summary)), []);
}
