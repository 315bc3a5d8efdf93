// The "Filters" popover of the gallery list: a client and a booking to narrow the list to.
import { useMemo, useRef, useState } from "react";
import { DropdownPortal, FilterIcon, joinClassNames, usePickerDismiss } from "../../../ui";
import type { FilterOption } from "../../lib/gallery_filters";
import { DropdownSelect } from "./dropdown_select";

export interface GalleryFiltersMenuProps {
  clientKey: string;
  bookingId: string;
  /** The choices, asked for when the menu opens. */
  options: () => { clients: FilterOption[]; bookings: FilterOption[] };
  onClientChange: (clientKey: string) => void;
  onBookingChange: (bookingId: string) => void;
  disabled?: boolean;
}

export function GalleryFiltersMenu(props: GalleryFiltersMenuProps) {
  const [open, setOpen] = useState(false);
  const buttonRef = useRef<HTMLButtonElement>(null);
  usePickerDismiss(open, buttonRef, () => setOpen(false));
  const { options: optionsOf } = props;
  const options = useMemo(() => (open ? optionsOf() : null), [open, optionsOf]);
  const count = (props.clientKey ? 1 : 0) + (props.bookingId ? 1 : 0);
  return (
    <>
      <button
        ref={buttonRef}
        type="button"
        aria-expanded={open}
        disabled={props.disabled}
        onClick={() => setOpen((v) => !v)}
        className={joinClassNames(
          "inline-flex h-8 items-center gap-1.5 rounded-[10px] px-3 text-[13px] ring-1 ring-nobra-border hover:bg-nobra-overlay-hover disabled:opacity-50",
          open || count > 0 ? "bg-nobra-overlay-hover" : "bg-nobra-overlay",
        )}
      >
        <FilterIcon className="h-3.5 w-3.5" />
        Filters
        {count > 0 ? (
          <span className="flex h-4 min-w-4 items-center justify-center rounded-full bg-nobra-primary px-1 text-[10px] font-semibold text-white">
            {count}
          </span>
        ) : null}
      </button>
      <DropdownPortal
        anchorRef={buttonRef}
        open={open}
        minWidth={280}
        align="end"
        className="flex flex-col gap-3 p-3.5"
        role="dialog"
        aria-label="Filters"
      >
        <label className="flex flex-col gap-1.5">
          <span className="text-[11px] font-medium tracking-wide text-nobra-gray-400 uppercase">
            Client
          </span>
          <DropdownSelect
            label="Filter by client"
            placeholder="All clients"
            value={props.clientKey}
            options={options?.clients ?? []}
            onChange={props.onClientChange}
            searchable
          />
        </label>
        <label className="flex flex-col gap-1.5">
          <span className="text-[11px] font-medium tracking-wide text-nobra-gray-400 uppercase">
            Booking
          </span>
          <DropdownSelect
            label="Filter by booking"
            placeholder="All bookings"
            value={props.bookingId}
            options={options?.bookings ?? []}
            onChange={props.onBookingChange}
          />
        </label>
      </DropdownPortal>
    </>
  );
}
