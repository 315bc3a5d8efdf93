// The rows of the files in flight, queued and just done, of which only those in view of the
// list are in the page: an upload of thousands of files stays light on every progress notice.
import { memo, useLayoutEffect, useRef, useState } from "react";
import type { UploadQueueItem } from "../lib/upload_types";
import { filePercent } from "../lib/progress_rows";
import { assignRowSlots, type RowSlots } from "../lib/row_slots";
import { FileTypeChip } from "./file_type_chip";
import { ProgressBar } from "./progress_bar";

// The rows' height, also in their class: a row comes into the list without a style to set.
const ROW_PX = 38;
const LIST_MAX_PX = 320;
const OVERSCAN_ROWS = 6;

interface RowProps {
  file: UploadQueueItem;
}

/** A row's progress in whole percents, as its text and bar show it. */
function rowPercent(file: UploadQueueItem): number {
  if (file.status === "completed") return 100;
  return file.status === "queued" ? 0 : Math.round(filePercent(file));
}

// A row is redrawn only when what it shows changed: a notice that moved a large file by less
// than a percent leaves its row alone.
const sameRow = (a: RowProps, b: RowProps) =>
  a.file.id === b.file.id &&
  a.file.name === b.file.name &&
  a.file.status === b.file.status &&
  rowPercent(a.file) === rowPercent(b.file);

const UploadFileRow = memo(function UploadFileRow({ file }: RowProps) {
  // A row taken over by another file shows that file's bar at once.
  const drawnFile = useRef(file.id);
  const takenOver = drawnFile.current !== file.id;
  useLayoutEffect(() => {
    drawnFile.current = file.id;
  }, [file.id]);
  const percent = rowPercent(file);
  const right =
    file.status === "completed"
      ? "Done"
      : file.status === "queued"
        ? "Queued"
        : file.status === "failed"
          ? "Failed"
          : `${percent}%`;
  return (
    <li
      className="flex h-[38px] w-full items-center gap-2.5 py-1.5"
      data-testid="upload-row"
      data-status={file.status}
    >
      <FileTypeChip name={file.name} />
      <span className="flex min-w-0 flex-1 flex-col gap-1">
        <span className="truncate text-[12px]">{file.name}</span>
        <ProgressBar percent={percent} className="h-1" animate={!takenOver} />
      </span>
      <span className="w-12 text-right text-[11px] text-nobra-gray-400 tabular-nums">{right}</span>
    </li>
  );
}, sameRow);

/** The files from `first` up to `last` of the groups laid end to end. */
function sliceOfGroups(
  groups: readonly (readonly UploadQueueItem[])[],
  first: number,
  last: number,
) {
  const shown: UploadQueueItem[] = [];
  let start = 0;
  for (const group of groups) {
    const end = start + group.length;
    if (end > first && start < last) {
      shown.push(...group.slice(Math.max(0, first - start), Math.min(group.length, last - start)));
    }
    start = end;
  }
  return shown;
}

/**
 * The rows of the groups of files, one after the other. Rows have one height, so the rows in
 * view follow from the list's scroll position. They sit in the flow below a padding of the rows
 * above them: when a finished file leaves, the rows after it move up without a style of their
 * own changing, and the row it leaves shows the file coming in at the bottom. So a progress
 * notice redraws only the rows whose file changed and builds no row.
 */
export function UploadFileRows({
  groups,
  scroller,
  leadingRows,
}: {
  groups: readonly (readonly UploadQueueItem[])[];
  scroller: HTMLElement | null;
  /** How many other rows come first in the list (failed files, a note); they move the rows. */
  leadingRows: number;
}) {
  const [block, setBlock] = useState<HTMLLIElement | null>(null);
  // How far the list is scrolled past the top of these rows.
  const [rowsScrolled, setRowsScrolled] = useState(0);
  useLayoutEffect(() => {
    if (!scroller || !block) return;
    // Read on scroll and when the rows above change only: reading the layout while drawing
    // would force it at every progress notice.
    const measure = () => setRowsScrolled(scroller.scrollTop - block.offsetTop);
    measure();
    scroller.addEventListener("scroll", measure, { passive: true });
    return () => scroller.removeEventListener("scroll", measure);
  }, [scroller, block, leadingRows]);
  const count = groups.reduce((sum, group) => sum + group.length, 0);
  const top = Math.max(0, Math.floor(rowsScrolled / ROW_PX));
  const first = Math.max(0, top - OVERSCAN_ROWS);
  const last = Math.min(count, top + Math.ceil(LIST_MAX_PX / ROW_PX) + OVERSCAN_ROWS);
  const shown = sliceOfGroups(groups, first, last);
  // A row whose file left the window (finished, or scrolled past) shows a file coming in.
  const drawnSlots = useRef<RowSlots>(new Map());
  const slots = assignRowSlots(
    drawnSlots.current,
    shown.map((file) => file.id),
  );
  useLayoutEffect(() => {
    drawnSlots.current = slots;
  });
  return (
    <li ref={setBlock} style={{ height: count * ROW_PX }}>
      <ul className="h-full" style={{ paddingTop: first * ROW_PX }}>
        {shown.map((file) => (
          <UploadFileRow key={slots.get(file.id)} file={file} />
        ))}
      </ul>
    </li>
  );
}
