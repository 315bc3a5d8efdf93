// The Timesheet area: a studio's calendars by month, week and day, the calendars' access, and
// blocked dates. Other areas import from here only.
export { TimesheetView } from "./components/timesheet_view";
