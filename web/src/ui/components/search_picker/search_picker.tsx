// The dropdown search picker every area uses to choose a client, booking, calendar, team
// member, category, collection or option: a trigger, and below it a layer with an optional
// search field, the rows and an optional footer. It closes on a press outside and on Escape,
// and closing clears the search. Callers own what the rows are and what choosing one does.
import { useCallback, useRef, useState, type ReactNode } from "react";
import { joinClassNames } from "../../lib/class_names";
import { DropdownPortal } from "../dropdown_portal/dropdown_portal";
import { usePickerDismiss } from "../dropdown_portal/use_picker_dismiss";
import { CheckIcon } from "../icons/icons";

/** A picker's open state with its search text and the two elements dismissal measures. */
export function usePickerState() {
  const [open, setOpen] = useState(false);
  const [search, setSearch] = useState("");
  const rootRef = useRef<HTMLDivElement>(null);
  const anchorRef = useRef<HTMLDivElement>(null);
  const close = useCallback(() => {
    setOpen(false);
    setSearch("");
  }, []);
  const toggle = useCallback(() => {
    if (open) close();
    else setOpen(true);
  }, [open, close]);
  usePickerDismiss(open, rootRef, close);
  return { open, setOpen, search, setSearch, rootRef, anchorRef, close, toggle };
}

export type PickerState = ReturnType<typeof usePickerState>;

export interface PickerSearchOptions {
  placeholder: string;
  /** How many entries there are; long lists (over six) are searched first, short ones clicked. */
  entryCount: number;
  autoFocus?: boolean;
  /** Called with each new text after the picker's search took it, e.g. to ask the service. */
  onSearch?: (text: string) => void;
}

export interface SearchPickerProps {
  picker: PickerState;
  /** The trigger's contents; the trigger is the kit's field-like button. */
  trigger: ReactNode;
  /** The trigger's accessible name. */
  label?: string;
  disabled?: boolean;
  /** Shown above the trigger, e.g. a caption. */
  above?: ReactNode;
  /** Shown below the trigger, e.g. the chosen entries. */
  below?: ReactNode;
  className?: string;
  search?: PickerSearchOptions;
  /** The list's name; a named list is its own listbox between the search and the footer. */
  listLabel?: string;
  multiselectable?: boolean;
  minWidth?: number;
  zIndex?: number;
  layerClassName?: string;
  /** Below the list: `PickerFooter`s with actions such as "Load more" or "Add new". */
  footer?: ReactNode;
  /** The rows: `PickerRow`s and `PickerEmpty`. */
  children: ReactNode;
}

export function SearchPicker({
  picker,
  trigger,
  label,
  disabled,
  above,
  below,
  className,
  search,
  listLabel,
  multiselectable,
  minWidth,
  zIndex,
  layerClassName = "max-h-[280px] overflow-y-auto",
  footer,
  children,
}: SearchPickerProps) {
  const ownList = listLabel !== undefined;
  return (
    <div ref={picker.rootRef} className={className}>
      {above}
      <div ref={picker.anchorRef}>
        <PickerTrigger
          open={picker.open}
          disabled={disabled}
          label={label}
          onToggle={picker.toggle}
        >
          {trigger}
        </PickerTrigger>
      </div>
      {below}
      <DropdownPortal
        anchorRef={picker.anchorRef}
        open={picker.open}
        minWidth={minWidth}
        zIndex={zIndex}
        role={ownList ? undefined : "listbox"}
        aria-multiselectable={ownList ? undefined : multiselectable}
        className={layerClassName}
      >
        {search && (
          <PickerSearch
            value={picker.search}
            placeholder={search.placeholder}
            entryCount={search.entryCount}
            autoFocus={search.autoFocus}
            onChange={(text) => {
              picker.setSearch(text);
              search.onSearch?.(text);
            }}
          />
        )}
        {ownList ? (
          <div role="listbox" aria-label={listLabel} aria-multiselectable={multiselectable}>
            {children}
          </div>
        ) : (
          children
        )}
        {footer}
      </DropdownPortal>
    </div>
  );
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

export function PickerFooter({ children }: { children: ReactNode }) {
  return <div className="border-t border-nobra-border p-1">{children}</div>;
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

function PickerTrigger({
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
