// The Timesheet area: a studio's calendars by month, week and day, the calendars' access, and
// blocked dates. Other areas import from here only.
export { TimesheetView, type TimesheetViewProps } from "./components/timesheet_view";
export { TimesheetCalendarsPanel } from "./components/timesheet_calendars_panel";
export { StudioSwitcher } from "./components/studio_switcher";
export { NewCalendarForm } from "./components/new_calendar_form";
export { CalendarAccessEditor } from "./components/calendar_access_editor";
export { CalendarManagePanel } from "./components/calendar_manage_panel";
export { BlockedDatesList } from "./components/blocked_dates_list";
export { BlockDateDialog } from "./components/block_date_dialog";
export { CALENDAR_COLOURS } from "./lib/calendars";
export { BLOCKED_DATES_PAGE_SIZE } from "./lib/blocked_dates";
