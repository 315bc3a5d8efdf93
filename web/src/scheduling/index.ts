// Scheduling: the public booking page's availability, its editors, the calendar connections and
// the scheduling screen with its setup. Other areas import from here only.
export { SchedulingScreen } from "./components/scheduling_screen";
