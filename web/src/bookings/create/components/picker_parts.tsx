// The parts the dropdown pickers share: open state with its search text, the list's search
// field and its rows.
import { useCallback, useRef, useState, type ReactNode } from "react";
import { CheckIcon, joinClassNames, usePickerDismiss } from "../../../ui";

/** Matching is case-insensitive substring matching. */
export function matchesSearch(search: string, ...texts: (string | null | undefined)[]): boolean {
  const needle = search.trim().toLowerCase();
  return needle === "" || texts.some((text) => (text ?? "").toLowerCase().includes(needle));
}

/**
 * A picker's open state: closing clears the search; a press outside the picker and any
 * dropdown closes it, and so does Escape.
 */
export function usePickerState() {
  const [open, setOpen] = useState(false);
  const [search, setSearch] = useState("");
  const rootRef = useRef<HTMLDivElement>(null);
  const anchorRef = useRef<HTMLDivElement>(null);
  const close = useCallback(() => {
    setOpen(false);
    setSearch("");
  }, []);
  usePickerDismiss(open, rootRef, close);
  return { open, setOpen, search, setSearch, rootRef, anchorRef, close };
}

export function PickerSearch({
  value,
  onChange,
  placeholder,
  entryCount,
  autoFocus = entryCount > 6,
}: {
  value: string;
  onChange: (text: string) => void;
  placeholder: string;
  entryCount: number;
  /** Long lists are searched first; short ones are clicked. */
  autoFocus?: boolean;
}) {
  return (
    <div className="sticky top-0 border-b border-nobra-border bg-nobra-card p-2">
      <input
        autoFocus={autoFocus}
        value={value}
        placeholder={placeholder}
        aria-label={placeholder}
        onChange={(event) => onChange(event.target.value)}
        className="h-7 w-full rounded-[8px] bg-nobra-overlay px-2 text-[12px] text-nobra-fg outline-none ring-1 ring-nobra-border placeholder:text-nobra-gray-500"
      />
    </div>
  );
}

export function PickerEmpty({ children }: { children: ReactNode }) {
  return <p className="px-3 py-3 text-[12px] text-nobra-gray-500">{children}</p>;
}

export interface PickerRowProps {
  chosen?: boolean;
  disabled?: boolean;
  title?: string;
  leading?: ReactNode;
  trailing?: ReactNode;
  primary: ReactNode;
  secondary?: ReactNode;
  onSelect: () => void;
}

export function PickerRow({
  chosen = false,
  disabled = false,
  title,
  leading,
  trailing,
  primary,
  secondary,
  onSelect,
}: PickerRowProps) {
  return (
    <button
      type="button"
      role="option"
      aria-selected={chosen}
      aria-disabled={disabled || undefined}
      title={title}
      onClick={() => {
        if (!disabled) onSelect();
      }}
      className={joinClassNames(
        "flex w-full items-center gap-2.5 px-3 py-2 text-left",
        disabled ? "cursor-not-allowed opacity-50" : "hover:bg-nobra-overlay-hover",
      )}
    >
      {leading}
      <span className="min-w-0 flex-1">
        <span className="block truncate text-[13px] text-nobra-fg">{primary}</span>
        {secondary && (
          <span className="block truncate text-[11px] text-nobra-gray-500">{secondary}</span>
        )}
      </span>
      {trailing && <span className="shrink-0 text-[12px] text-nobra-gray-400">{trailing}</span>}
      {chosen && <CheckIcon className="text-nobra-primary" />}
    </button>
  );
}

export function PickerTrigger({
  open,
  disabled,
  onToggle,
  children,
  label,
}: {
  open: boolean;
  disabled?: boolean;
  onToggle: () => void;
  children: ReactNode;
  label?: string;
}) {
  return (
    <button
      type="button"
      aria-haspopup="listbox"
      aria-expanded={open}
      aria-label={label}
      disabled={disabled}
      onClick={onToggle}
      className="flex h-9 w-full items-center gap-2 rounded-[10px] bg-nobra-overlay px-3 text-left text-[13px] text-nobra-fg ring-1 ring-nobra-border hover:bg-nobra-overlay-hover disabled:cursor-not-allowed disabled:opacity-50"
    >
      {children}
    </button>
  );
}
