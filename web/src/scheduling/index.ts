// Scheduling: the public booking page's availability, its editors, the calendar connections and
// the scheduling screen with its setup. Other areas import from here only.
export { SchedulingScreen, type SchedulingScreenProps } from "./components/scheduling_screen";
export {
  SchedulingSetupWizard,
  type SchedulingSetupWizardProps,
} from "./components/scheduling_setup_wizard";
export { CalendarSyncCard, CalendarSyncRow } from "./components/calendar_sync_card";
export { WeeklyRulesEditor, type WeeklyRulesEditorProps } from "./components/weekly_rules_editor";
export {
  DateOverridesEditor,
  type DateOverridesEditorProps,
} from "./components/date_overrides_editor";
export { useAvailability, type AvailabilityState } from "./hooks/use_availability";
export { DEFAULT_WEEKLY_RULES, TIMEZONE_OPTIONS, isValidTimeRange } from "./lib/availability_rules";
export { syncedAgoText } from "./lib/synced_ago";
export { CALENDAR_PLATFORM_LABELS, type CalendarPlatform } from "./lib/calendar_sync";
