// The bar of bulk-select mode: how many are picked and what can be done with them.
import { Button } from "../../../ui";

export interface BulkSelectBarProps {
  count: number;
  removableCount: number;
  downloading: boolean;
  onClear: () => void;
  onSelectAll: () => void;
  onDownload: () => void;
  onDelete: () => void;
  onDone: () => void;
}

export function BulkSelectBar(props: BulkSelectBarProps) {
  const { count } = props;
  return (
    <div
      className="flex items-center gap-2 border-b border-nobra-border bg-nobra-primary-soft/40 px-4 py-2"
      data-testid="bulk-select-bar"
    >
      <span className="flex-1 text-[12px] font-medium">
        {count === 0 ? "Click photos to select them" : `${count} selected`}
      </span>
      {count > 0 ? (
        <Button size="sm" variant="ghost" onClick={props.onClear}>
          Clear
        </Button>
      ) : (
        <Button size="sm" variant="ghost" onClick={props.onSelectAll}>
          Select all
        </Button>
      )}
      <Button
        size="sm"
        variant="secondary"
        disabled={count === 0 || props.downloading}
        onClick={props.onDownload}
      >
        {count > 0 ? `Download (${count})` : "Download"}
      </Button>
      {props.removableCount > 0 && (
        <Button size="sm" variant="destructive" onClick={props.onDelete}>
          {`Delete (${props.removableCount})`}
        </Button>
      )}
      <Button size="sm" onClick={props.onDone}>
        Done
      </Button>
    </div>
  );
}
