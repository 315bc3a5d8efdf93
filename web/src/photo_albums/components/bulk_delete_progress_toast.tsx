// The status line of a bulk delete of photobooks still running while another area is shown.
import { Spinner } from "../../ui";
import { useBulkDeleteState } from "../hooks/use_bulk_delete";
import { bulkDeleteStatusLine } from "../lib";

export function BulkDeleteProgressToast() {
  const state = useBulkDeleteState();
  if (!state.running) return null;
  return (
    <div
      role="status"
      className="fixed bottom-5 left-1/2 z-50 flex -translate-x-1/2 items-center gap-2 rounded-full bg-nobra-fg px-4 py-2 text-[13px] font-medium text-nobra-bg shadow-xl"
    >
      <Spinner className="h-3.5 w-3.5" />
      {bulkDeleteStatusLine(state)}
    </div>
  );
}
