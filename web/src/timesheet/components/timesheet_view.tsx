// The Timesheet area: a studio's calendars as a month, week or day, with its team beside it.
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { invalidateBookingCaches, type Booking, type Calendar } from "../../lib";
import {
  Button,
  ChevronLeftIcon,
  ChevronRightIcon,
  ConfirmDialog,
  IconButton,
  PlusIcon,
  SegmentedFilter,
  parseLocalDateKey,
  toLocalDateKey,
  useCurrency,
  useToast,
} from "../../ui";
import { NewBookingDialog, useCalendars } from "../../bookings";
import { blockedByDate, upcomingBlocks } from "../lib/blocked_dates";
import { reconcileEnabled, shownCalendars, toggleEnabled } from "../lib/calendars";
import {
  entriesByDay,
  eventDayKey,
  memberEventCounts,
  visibleEntries,
  type TimesheetEntry,
} from "../lib/entries";
import {
  monthsToLoad,
  periodTitle,
  shiftPeriod,
  todayKey,
  type TimesheetViewMode,
} from "../lib/periods";
import { membershipTimesheetMembers, ownTimesheetMembers } from "../lib/studios";
import { useBlockedDates } from "../hooks/use_blocked_dates";
import { useOpenBooking } from "../hooks/use_open_booking";
import { useMonthData, useTeamAndMemberships } from "../hooks/use_timesheet_data";
import { useTimesheetStudios } from "../hooks/use_timesheet_studios";
import { BlockDateDialog } from "./block_date_dialog";
import { BlockedDatesList } from "./blocked_dates_list";
import { CalendarManagePanel } from "./calendar_manage_panel";
import { NewCalendarForm } from "./new_calendar_form";
import { TimesheetBookingPopover } from "./timesheet_booking_popover";
import { TimesheetCalendarsPanel } from "./timesheet_calendars_panel";
import { TimesheetDayDialog } from "./timesheet_day_dialog";
import { TimesheetIllustration } from "./timesheet_icons";
import { TimesheetMemberFilter } from "./timesheet_member_filter";
import { TimesheetMonthGrid } from "./timesheet_month_grid";
import { TimesheetDayList, TimesheetWeekGrid } from "./timesheet_week_grid";

export interface TimesheetViewProps {
  ownsTimesheet?: boolean;
  studioName?: string | null;
  studioOwnerName?: string | null;
  studioOwnerAvatarUrl?: string | null;
  onInviteTeam?: () => void;
  onOpenBookingDetail?: (bookingId: string) => void;
  pinnedMembershipId?: string | null;
  /** The money figures are masked while the user keeps them hidden. */
  figuresHidden?: boolean;
}

const VIEW_OPTIONS: { value: TimesheetViewMode; label: string }[] = [
  { value: "month", label: "Month" },
  { value: "week", label: "Week" },
  { value: "day", label: "Day" },
];

const today = () => parseLocalDateKey(todayKey()) ?? new Date();

export function TimesheetView(props: TimesheetViewProps) {
  const ownsTimesheet = props.ownsTimesheet === true;
  const { showToast } = useToast();
  const { currencyCode } = useCurrency();
  const { team, memberships, membershipsLoaded } = useTeamAndMemberships(ownsTimesheet);
  const { studios, active, choose } = useTimesheetStudios({
    ...props,
    ownsTimesheet,
    memberships,
    membershipsLoaded,
  });
  const own = useCalendars(ownsTimesheet);
  const blocked = useBlockedDates(ownsTimesheet);

  const [view, setView] = useState<TimesheetViewMode>("month");
  const [dates, setDates] = useState(() => ({ anchor: today(), selected: today() }));
  const [memberFilter, setMemberFilter] = useState<Set<string>>(new Set());
  const [search, setSearch] = useState("");
  const [reload, setReload] = useState(0);
  const [dayDialog, setDayDialog] = useState<string | null>(null);
  const [newEventOpen, setNewEventOpen] = useState(false);
  const [addingCalendar, setAddingCalendar] = useState(false);
  const [managedId, setManagedId] = useState<string | null>(null);
  const [blockDate, setBlockDate] = useState<string | null>(null);
  const { open: openBooking, show: showBooking, close: closeBooking } = useOpenBooking();

  const source = active.isOwn ? "own" : (active.membershipId ?? null);
  const months = monthsToLoad(view, dates.anchor, dates.selected);
  const month = useMonthData({
    source,
    months,
    defaultCalendarId: own.defaultCalendarId,
    reload,
    anchorKey: toLocalDateKey(dates.anchor),
  });

  const calendarRecords: Calendar[] = active.isOwn ? own.calendars : month.calendars;
  const calendars = useMemo(
    () => shownCalendars(calendarRecords, active.isOwn),
    [calendarRecords, active.isOwn],
  );
  const calendarsById = useMemo(() => new Map(calendars.map((c) => [c.id, c])), [calendars]);
  const members = useMemo(
    () =>
      active.isOwn
        ? ownTimesheetMembers(team, active)
        : membershipTimesheetMembers(month.members, active),
    [active, team, month.members],
  );

  const enabled = useEnabledCalendars(
    active.id,
    calendars.map((c) => c.id),
  );
  const filter = useMemo(
    () => ({
      calendarIds: new Set(calendarsById.keys()),
      enabledCalendarIds: enabled.ids,
      memberIds: memberFilter,
      search,
      calendarName: (id: string) => calendarsById.get(id)?.name,
    }),
    [calendarsById, enabled.ids, memberFilter, search],
  );
  const shown = useMemo(() => visibleEntries(month.entries, filter), [month.entries, filter]);
  const days = useMemo(() => entriesByDay(shown), [shown]);
  const counts = useMemo(() => memberEventCounts(month.entries, filter), [month.entries, filter]);

  const openEntry = useMemo(() => {
    if (!openBooking.id) return null;
    const same = shown.filter((e) => e.bookingId === openBooking.id);
    return same.find((e) => e.dayKey === openBooking.dayKey) ?? same[0] ?? null;
  }, [shown, openBooking.id, openBooking.dayKey]);

  const selectStudio = (id: string) => {
    choose(id);
    setMemberFilter(new Set());
    closeBooking();
  };

  const onEntry = useCallback(
    (entry: TimesheetEntry, anchor: HTMLElement) =>
      showBooking(entry.bookingId, entry.dayKey, anchor),
    [showBooking],
  );
  const closePopover = useCallback(() => {
    const reopen = closeBooking();
    if (reopen) setDayDialog(reopen);
  }, [closeBooking]);

  const selectDay = useCallback((key: string, hasEntries: boolean) => {
    const day = parseLocalDateKey(key);
    if (day) setDates((d) => ({ ...d, selected: day }));
    if (hasEntries) setDayDialog(key);
  }, []);

  const onCreated = (booking: Booking) => {
    setNewEventOpen(false);
    const day = parseLocalDateKey(eventDayKey(booking.eventDate) ?? "");
    if (day) setDates({ anchor: day, selected: day });
    invalidateBookingCaches();
    setReload((n) => n + 1);
    const id = String(booking._id ?? booking.id ?? "");
    if (id) showBooking(id, day ? toLocalDateKey(day) : null, null);
    showToast("Event added to the calendar");
  };

  if (studios.length === 0) {
    return (
      <div
        className="flex h-full flex-col items-center justify-center gap-3 text-[13px] text-nobra-gray-400"
        data-testid="area-timesheet"
      >
        <TimesheetIllustration />
        {membershipsLoaded
          ? "You don't have a timesheet yet. A studio grants calendar access from team settings."
          : "Loading timesheet…"}
      </div>
    );
  }

  const canAddEvent = active.isOwn || calendars.some((c) => c.canCreateEvents === true);
  const canManage = active.isOwn;
  const blockedMap =
    active.isOwn && blocked.overrides ? blockedByDate(blocked.overrides) : undefined;
  const upcoming =
    active.isOwn && blocked.overrides ? upcomingBlocks(blocked.overrides, todayKey()) : null;
  const selectedKey = toLocalDateKey(dates.selected);
  const grid = {
    days,
    calendarsById,
    members,
    todayKey: todayKey(),
    selectedKey,
    onSelectDay: selectDay,
    onOpenEntry: onEntry,
  };
  const managed = own.calendars.find((c) => c.id === managedId) ?? null;
  const refreshCalendars = () => void own.refresh();

  return (
    <div className="flex h-full min-h-0" data-testid="area-timesheet">
      <TimesheetCalendarsPanel
        workspaces={studios}
        activeStudioId={active.id}
        onSelectStudio={selectStudio}
        calendars={calendars}
        enabledCalendarIds={enabled.ids}
        memberEventCount={counts}
        members={members}
        onToggleCalendar={enabled.toggle}
        canManageCalendars={canManage}
        onAddCalendar={() => setAddingCalendar(true)}
        onManageCalendars={setManagedId}
        onInviteTeam={active.isOwn ? props.onInviteTeam : undefined}
        timeBlock={
          upcoming && (
            <BlockedDatesList
              blocks={upcoming}
              calendars={calendars}
              unblockingDate={blocked.unblockingDate}
              onUnblock={(date) => void blocked.unblock(date)}
              onEdit={setBlockDate}
            />
          )
        }
      />
      <main className="flex min-w-0 flex-1 flex-col gap-3 overflow-y-auto p-4">
        <header className="flex flex-wrap items-center gap-3">
          <TimesheetIllustration />
          <h1 className="text-[20px] font-semibold">Timesheet</h1>
          <div className="flex-1" />
          {canAddEvent && (
            <Button size="sm" onClick={() => setNewEventOpen(true)}>
              <PlusIcon />
              Event
            </Button>
          )}
        </header>
        <div className="flex flex-wrap items-center gap-3">
          <SegmentedFilter
            aria-label="Calendar view"
            options={VIEW_OPTIONS}
            value={view}
            onChange={setView}
          />
          <input
            type="search"
            aria-label="Search events…"
            placeholder="Search events…"
            value={search}
            onChange={(event) => {
              if (search === "" && event.target.value !== "") closeBooking();
              setSearch(event.target.value);
            }}
            className="w-56 rounded-md bg-nobra-select-bg px-2 py-1.5 text-[13px] ring-1 ring-nobra-select-border"
          />
          <div className="flex items-center gap-1">
            <IconButton
              size="sm"
              aria-label="Previous period"
              onClick={() => setDates((d) => shiftPeriod(view, d, -1))}
            >
              <ChevronLeftIcon />
            </IconButton>
            <IconButton
              size="sm"
              aria-label="Next period"
              onClick={() => setDates((d) => shiftPeriod(view, d, 1))}
            >
              <ChevronRightIcon />
            </IconButton>
            <h2 className="min-w-[160px] text-[15px] font-semibold" aria-live="polite">
              {periodTitle(view, dates)}
            </h2>
            <Button
              variant="secondary"
              size="sm"
              onClick={() => setDates({ anchor: today(), selected: today() })}
            >
              Today
            </Button>
          </div>
        </div>
        <TimesheetMemberFilter
          members={members}
          selected={memberFilter}
          onChange={setMemberFilter}
        />
        {view === "month" && (
          <TimesheetMonthGrid
            {...grid}
            month={dates.anchor}
            onShowDay={setDayDialog}
            blocked={blockedMap}
            onLockDay={blockedMap ? setBlockDate : undefined}
          />
        )}
        {view === "week" && <TimesheetWeekGrid {...grid} selected={dates.selected} />}
        {view === "day" && <TimesheetDayList {...grid} />}
      </main>

      {openEntry && (
        <TimesheetBookingPopover
          entry={openEntry}
          calendar={calendarsById.get(openEntry.calendarId)}
          members={members}
          position={openBooking.position}
          currencyCode={active.isOwn ? currencyCode : month.currencyCode}
          figuresHidden={props.figuresHidden === true}
          onClose={closePopover}
          onOpenBookingDetail={props.onOpenBookingDetail}
        />
      )}
      <TimesheetDayDialog
        dayKey={dayDialog}
        entries={dayDialog ? (days.get(dayDialog) ?? []) : []}
        calendarsById={calendarsById}
        members={members}
        onClose={() => setDayDialog(null)}
        onOpenEntry={(entry, anchor) => {
          const day = dayDialog;
          setDayDialog(null);
          showBooking(entry.bookingId, entry.dayKey, anchor, day);
        }}
      />
      <NewBookingDialog
        open={newEventOpen}
        intent="studio_event"
        studioMembershipId={active.isOwn ? null : (active.membershipId ?? null)}
        studioName={active.isOwn ? null : active.name}
        onClose={() => setNewEventOpen(false)}
        onCreated={onCreated}
      />
      <ConfirmDialog
        open={addingCalendar}
        title="Add a calendar"
        description="A room, set or piece of kit that gets booked."
        widthClass="w-[380px]"
        onClose={() => setAddingCalendar(false)}
      >
        <NewCalendarForm
          existing={own.calendars}
          onCreated={() => {
            setAddingCalendar(false);
            refreshCalendars();
          }}
        />
      </ConfirmDialog>
      <ConfirmDialog
        open={managed !== null}
        title={managed?.name || "Calendar"}
        description="Choose who can see and work this calendar."
        widthClass="w-[440px]"
        onClose={() => setManagedId(null)}
      >
        {managed && (
          <CalendarManagePanel
            key={managed.id}
            calendar={managed}
            onCalendarChange={refreshCalendars}
            onRemoved={() => {
              setManagedId(null);
              refreshCalendars();
            }}
          />
        )}
      </ConfirmDialog>
      <BlockDateDialog
        date={blockDate}
        existing={(blockDate && blockedMap?.get(blockDate)) || null}
        calendars={calendars}
        saving={blocked.saving || (blockDate !== null && blocked.unblockingDate === blockDate)}
        onClose={() => setBlockDate(null)}
        onSave={(ids) => {
          if (blockDate === null || blocked.saving) return;
          void blocked.block(blockDate, ids).then((done) => done && setBlockDate(null));
        }}
        onUnblock={() => {
          if (blockDate === null) return;
          const date = blockDate;
          void blocked
            .unblock(date)
            .then((done) => done && setBlockDate((open) => (open === date ? null : open)));
        }}
      />
    </div>
  );
}

/** The calendars switched on: all of a newly shown studio's, new ones as they appear. */
function useEnabledCalendars(studioId: string, ids: string[]) {
  const idsKey = ids.join("\n");
  const [state, setState] = useState({ studioId, known: ids, ids: new Set(ids) });
  const latest = useRef(state);
  latest.current = state;

  useEffect(() => {
    const current = latest.current;
    const next = idsKey === "" ? [] : idsKey.split("\n");
    if (current.studioId !== studioId) setState({ studioId, known: next, ids: new Set(next) });
    else if (current.known.join("\n") !== idsKey) {
      setState({ studioId, known: next, ids: reconcileEnabled(current.ids, current.known, next) });
    }
  }, [studioId, idsKey]);

  const toggle = useCallback(
    (id: string) => setState((s) => ({ ...s, ids: toggleEnabled(s.ids, id) })),
    [],
  );
  return { ids: state.ids, toggle };
}
