// The wizard's booking field and its dropdown: search, groups, and which bookings may be chosen.
import { useEffect, useMemo, useRef, useState } from "react";
import { CloseIcon, IconButton, StatusPill, joinClassNames } from "../../ui";
import {
  BOOKING_GROUP_LABELS,
  bookingDetailLine,
  bookingGroupOf,
  bookingIdOf,
  bookingLabel,
  bookingMatchesSearch,
  canBuildAlbumFromBooking,
  type BookingGroup,
  type WizardBooking,
} from "../lib";

const GROUPS: BookingGroup[] = ["own", "shared", "standalone"];
const VIEW_ONLY_TITLE =
  "You can view this booking but not upload to it, so you can't make an album from it";

export interface BookingPickerProps {
  bookings: readonly WizardBooking[];
  loading: boolean;
  value: string | null;
  onChange: (bookingId: string) => void;
}

export function BookingPicker({ bookings, loading, value, onChange }: BookingPickerProps) {
  const [open, setOpen] = useState(false);
  const [query, setQuery] = useState("");
  const chosen = bookings.find((b) => bookingIdOf(b) === value) ?? null;
  const [tab, setTab] = useState<BookingGroup>(chosen ? bookingGroupOf(chosen) : "own");
  const root = useRef<HTMLDivElement>(null);
  const search = useRef<HTMLInputElement>(null);

  useEffect(() => {
    if (!open) return;
    const focus = setTimeout(() => search.current?.focus(), 30);
    const outside = (event: MouseEvent) => {
      if (!(event.target instanceof Node) || root.current?.contains(event.target)) return;
      setOpen(false);
    };
    document.addEventListener("mousedown", outside);
    return () => {
      clearTimeout(focus);
      document.removeEventListener("mousedown", outside);
    };
  }, [open]);

  const grouped = useMemo(() => {
    const byGroup: Record<BookingGroup, WizardBooking[]> = { own: [], shared: [], standalone: [] };
    for (const b of bookings) {
      if (bookingMatchesSearch(b, query)) byGroup[bookingGroupOf(b)].push(b);
    }
    return byGroup;
  }, [bookings, query]);
  const searching = query.trim() !== "";
  const groupsWithEntries = GROUPS.filter((g) => g === "own" || grouped[g].length > 0);
  const showTabs = !searching && groupsWithEntries.length > 1;
  const shownGroups = searching
    ? GROUPS.filter((g) => grouped[g].length > 0)
    : [showTabs ? tab : "own"];

  const choose = (b: WizardBooking) => {
    if (!canBuildAlbumFromBooking(b)) return;
    onChange(bookingIdOf(b));
    setOpen(false);
  };
  const onKeyDown = (event: React.KeyboardEvent) => {
    if (event.key === "Escape") {
      event.stopPropagation();
      setOpen(false);
    }
    if (event.key === "Enter") {
      const choosable = shownGroups.flatMap((g) => grouped[g]).filter(canBuildAlbumFromBooking);
      if (choosable.length === 1) choose(choosable[0]);
    }
  };

  const empty =
    bookings.length === 0
      ? "No bookings or collections yet"
      : searching
        ? `No bookings match “${query.trim()}”`
        : "No bookings of your own yet";
  const entries = shownGroups.flatMap((g) => grouped[g]);

  return (
    <div ref={root} className="relative flex flex-col gap-1.5" data-tour="album-wizard-booking">
      <span className="text-[12px] font-medium text-nobra-gray-400">Booking or collection</span>
      <button
        type="button"
        aria-haspopup="listbox"
        aria-expanded={open}
        disabled={loading}
        onClick={() => setOpen((o) => !o)}
        className="flex h-10 items-center gap-2 rounded-[10px] bg-nobra-overlay px-3 text-left text-[13px] ring-1 ring-nobra-border hover:ring-nobra-primary disabled:opacity-60"
      >
        <span
          className={joinClassNames("min-w-0 flex-1 truncate", !chosen && "text-nobra-gray-500")}
        >
          {loading
            ? "Loading bookings…"
            : chosen
              ? bookingLabel(chosen)
              : "Choose a booking or collection…"}
        </span>
        {chosen && bookingGroupOf(chosen) === "shared" ? (
          <StatusPill tone="shared">Shared</StatusPill>
        ) : null}
      </button>
      {open ? (
        <div
          className="absolute top-full right-0 left-0 z-40 mt-1 flex max-h-[360px] flex-col overflow-hidden rounded-xl bg-nobra-bg shadow-xl ring-1 ring-nobra-border"
          onKeyDown={onKeyDown}
        >
          <div className="relative border-b border-nobra-border p-2">
            <input
              ref={search}
              type="search"
              value={query}
              onChange={(e) => setQuery(e.target.value)}
              placeholder="Search client, booking, collection or code…"
              aria-label="Search client, booking, collection or code…"
              className="h-8 w-full rounded-[8px] bg-nobra-overlay pr-8 pl-3 text-[13px] ring-1 ring-nobra-border outline-none focus:ring-nobra-primary [&::-webkit-search-cancel-button]:hidden"
            />
            {query ? (
              <IconButton
                size="sm"
                aria-label="Clear search"
                onClick={() => setQuery("")}
                className="absolute top-1/2 right-3 h-6 w-6 -translate-y-1/2"
              >
                <CloseIcon className="h-3 w-3" />
              </IconButton>
            ) : null}
          </div>
          {showTabs ? (
            <div role="tablist" className="flex gap-1 border-b border-nobra-border px-2 py-1.5">
              {groupsWithEntries.map((g) => (
                <button
                  key={g}
                  type="button"
                  role="tab"
                  aria-selected={tab === g}
                  onClick={() => setTab(g)}
                  className={joinClassNames(
                    "inline-flex h-7 items-center gap-1.5 rounded-button px-3 text-[12px] font-medium",
                    tab === g
                      ? "bg-nobra-fg text-nobra-bg"
                      : "text-nobra-gray-400 hover:text-nobra-fg",
                  )}
                >
                  {BOOKING_GROUP_LABELS[g]}
                  <span className="tabular-nums opacity-70">{grouped[g].length}</span>
                </button>
              ))}
            </div>
          ) : null}
          <ul role="listbox" className="flex-1 overflow-y-auto p-1">
            {entries.length === 0 ? (
              <li className="px-3 py-6 text-center text-[13px] text-nobra-gray-400">{empty}</li>
            ) : null}
            {shownGroups.map((g) => (
              <GroupEntries
                key={g}
                header={searching && shownGroups.length > 1 ? BOOKING_GROUP_LABELS[g] : null}
                bookings={grouped[g]}
                value={value}
                onChoose={choose}
              />
            ))}
          </ul>
        </div>
      ) : null}
    </div>
  );
}

function GroupEntries(props: {
  header: string | null;
  bookings: WizardBooking[];
  value: string | null;
  onChoose: (b: WizardBooking) => void;
}) {
  return (
    <>
      {props.header ? (
        <li className="px-3 pt-2 pb-1 text-[11px] font-semibold tracking-wide text-nobra-gray-400 uppercase">
          {props.header}
        </li>
      ) : null}
      {props.bookings.map((b) => {
        const allowed = canBuildAlbumFromBooking(b);
        const detail = bookingDetailLine(b);
        return (
          <li key={bookingIdOf(b)}>
            <button
              type="button"
              role="option"
              aria-selected={bookingIdOf(b) === props.value}
              disabled={!allowed}
              title={allowed ? undefined : VIEW_ONLY_TITLE}
              onClick={() => props.onChoose(b)}
              className="flex w-full flex-col items-start gap-0.5 rounded-lg px-3 py-2 text-left hover:bg-nobra-overlay disabled:cursor-not-allowed disabled:opacity-50 aria-selected:bg-nobra-overlay"
            >
              <span className="flex w-full items-center gap-2 text-[13px] font-medium">
                <span className="min-w-0 flex-1 truncate">{bookingLabel(b)}</span>
                {bookingGroupOf(b) === "shared" ? (
                  <StatusPill tone="shared">Shared</StatusPill>
                ) : null}
              </span>
              {detail ? <span className="text-[12px] text-nobra-gray-400">{detail}</span> : null}
            </button>
          </li>
        );
      })}
    </>
  );
}
