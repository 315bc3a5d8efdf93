// The search picker laid out in place, for a dialog whose body is the choice itself (attach a
// booking, pick a studio booking, a gallery or a track): the search field, then the list with its
// loading, failed and empty states, then an optional footer. The dropdown `SearchPicker` is the
// same picker behind a trigger; callers own the rows and what choosing one does.
import type { ReactNode } from "react";
import { joinClassNames } from "../../lib/class_names";
import { TextField } from "../text_field/text_field";

export interface PanelSearchOptions {
  value: string;
  onChange: (text: string) => void;
  placeholder: string;
  /** The field's accessible name; the placeholder when left out. */
  label?: string;
  autoFocus?: boolean;
}

export interface SearchPickerPanelProps {
  search?: PanelSearchOptions;
  /** The list is being read: placeholder rows stand in for it. */
  busy?: boolean;
  /** Shown above the list; rows already read stay below it. */
  error?: string | null;
  /** Shown when the list is read, has no rows and nothing failed. */
  empty?: ReactNode;
  rowCount: number;
  /** Below the list, e.g. "Load more". */
  footer?: ReactNode;
  listLabel?: string;
  /** The list's height and scrolling; it scrolls within 300 pixels unless told otherwise. */
  listClassName?: string;
  testId?: string;
  /** The rows: `PanelRow`s or the caller's own `<li>`s. */
  children: ReactNode;
}

export function SearchPickerPanel({
  search,
  busy = false,
  error,
  empty,
  rowCount,
  footer,
  listLabel,
  listClassName = "max-h-[300px] overflow-y-auto",
  testId,
  children,
}: SearchPickerPanelProps) {
  return (
    <div className="flex min-h-0 flex-col gap-3" data-testid={testId}>
      {search && (
        <TextField
          autoFocus={search.autoFocus}
          aria-label={search.label ?? search.placeholder}
          placeholder={search.placeholder}
          value={search.value}
          onChange={(event) => search.onChange(event.target.value)}
        />
      )}
      {error && <p className="text-[12px] text-nobra-red">{error}</p>}
      {busy ? (
        <ul aria-busy="true" className="flex flex-col gap-2">
          {[0, 1, 2].map((row) => (
            <li key={row} className="h-11 animate-pulse rounded-[8px] bg-nobra-overlay-hover" />
          ))}
        </ul>
      ) : rowCount === 0 ? (
        !error &&
        empty && <div className="py-6 text-center text-[12px] text-nobra-gray-400">{empty}</div>
      ) : (
        <ul
          aria-label={listLabel}
          className={joinClassNames("flex flex-col gap-0.5", listClassName)}
        >
          {children}
        </ul>
      )}
      {footer}
    </div>
  );
}

export interface PanelRowProps {
  primary: ReactNode;
  secondary?: ReactNode;
  /** At the row's end, e.g. "Current" or "Attaching…". */
  trailing?: ReactNode;
  /** The row stands for the value already chosen. */
  pressed?: boolean;
  disabled?: boolean;
  onSelect: () => void;
}

export function PanelRow({
  primary,
  secondary,
  trailing,
  pressed,
  disabled,
  onSelect,
}: PanelRowProps) {
  return (
    <li>
      <button
        type="button"
        disabled={disabled}
        aria-pressed={pressed}
        onClick={onSelect}
        className="flex w-full items-center justify-between gap-2 rounded-[8px] px-3 py-2 text-left hover:bg-nobra-overlay-hover disabled:opacity-60"
      >
        <span className="min-w-0 flex-1">
          <span className="block truncate text-[13px] font-medium">{primary}</span>
          {secondary ? (
            <span className="block truncate text-[12px] text-nobra-gray-400">{secondary}</span>
          ) : null}
        </span>
        {trailing ? <span className="shrink-0 text-[11px]">{trailing}</span> : null}
      </button>
    </li>
  );
}
