// A labelled dropdown whose list opens in the body layer under its button, optionally with a
// search field; used by the gallery filters and sort.
import { useRef, useState } from "react";
import {
  CheckIcon,
  ChevronDownIcon,
  DROPDOWN_PORTAL_ATTRIBUTE,
  DropdownPortal,
  joinClassNames,
  matchesSearch,
  usePickerDismiss,
} from "../../../ui";

export interface DropdownOption {
  value: string;
  label: string;
}

export interface DropdownSelectProps {
  label: string;
  value: string;
  onChange: (value: string) => void;
  options: readonly DropdownOption[];
  placeholder: string;
  disabled?: boolean;
  searchable?: boolean;
  className?: string;
}

export function DropdownSelect({
  label,
  value,
  onChange,
  options,
  placeholder,
  disabled = false,
  searchable = false,
  className,
}: DropdownSelectProps) {
  const [open, setOpen] = useState(false);
  const [search, setSearch] = useState("");
  const buttonRef = useRef<HTMLButtonElement>(null);
  const close = () => {
    setOpen(false);
    setSearch("");
  };
  usePickerDismiss(open, buttonRef, close);
  const chosen = options.find((o) => o.value === value);
  const shown = options.filter((o) => matchesSearch(search, o.label));
  const choose = (next: string) => {
    onChange(next);
    close();
  };
  const row = (option: DropdownOption, key: string) => (
    <li key={key}>
      <button
        type="button"
        role="option"
        aria-selected={option.value === value}
        onClick={() => choose(option.value)}
        className="flex w-full items-center justify-between gap-2 rounded-[8px] px-2.5 py-1.5 text-left text-[13px] hover:bg-nobra-overlay-hover"
      >
        <span className="truncate">{option.label}</span>
        {option.value === value ? <CheckIcon className="h-3.5 w-3.5 text-nobra-primary" /> : null}
      </button>
    </li>
  );
  return (
    <>
      <button
        ref={buttonRef}
        type="button"
        aria-label={label}
        aria-haspopup="listbox"
        aria-expanded={open}
        disabled={disabled}
        onClick={() => (open ? close() : setOpen(true))}
        className={joinClassNames(
          "inline-flex h-8 min-w-0 items-center justify-between gap-2 rounded-[10px] bg-nobra-overlay px-3 text-[13px] ring-1 ring-nobra-border hover:bg-nobra-overlay-hover disabled:opacity-50",
          className,
        )}
      >
        <span className={joinClassNames("truncate", !chosen && "text-nobra-gray-400")}>
          {chosen?.label ?? placeholder}
        </span>
        <ChevronDownIcon className="h-3.5 w-3.5 shrink-0 text-nobra-gray-400" />
      </button>
      <DropdownPortal anchorRef={buttonRef} open={open} minWidth={240} className="p-1.5">
        {searchable ? (
          <input
            autoFocus
            value={search}
            onChange={(e) => setSearch(e.target.value)}
            placeholder={`Search ${label.toLowerCase()}…`}
            aria-label={`Search ${label.toLowerCase()}`}
            className="mb-1.5 h-8 w-full rounded-[8px] bg-nobra-overlay px-2.5 text-[13px] ring-1 ring-nobra-border outline-none focus:ring-nobra-primary"
          />
        ) : null}
        <ul role="listbox" aria-label={label} className="max-h-[240px] overflow-y-auto">
          {row({ value: "", label: placeholder }, "__placeholder")}
          {shown.length === 0 ? (
            <li className="px-2.5 py-1.5 text-[13px] text-nobra-gray-400">No matches</li>
          ) : (
            shown.map((o) => row(o, o.value))
          )}
        </ul>
      </DropdownPortal>
    </>
  );
}

/** Whether an element lies in a dropdown's list (a press there does not close a popover). */
export const inDropdownLayer = (target: EventTarget | null) =>
  target instanceof Element && target.closest(`[${DROPDOWN_PORTAL_ATTRIBUTE}]`) !== null;
