// The Timesheet's page work, in Node with a document:
// 1. A month of 600 entries (20 a day over 30 days, on 4 calendars) rendered as the month grid.
// 2. One search keystroke over that month: the entries filtered, grouped by day and the grid
//    rendered again.
// Both are processor time (a loaded machine's wait for a core does not count), the median of
// seven runs, beside a baseline from the same run: 600 plain rows rendered (1) and the same
// search as a plain pass over the titles (2).
// Run by bench/timesheet.sh. Exits non-zero when a target is missed.
import { webRequire } from "./page_dom";
import {
  entriesByDay,
  visibleEntries,
  type TimesheetEntry,
} from "../web/src/timesheet/lib/entries";
import { TimesheetMonthGrid } from "../web/src/timesheet/components/timesheet_month_grid";
import {
  calendarColour,
  type TimesheetCalendar,
} from "../web/src/timesheet/lib/calendars";
import { missed, printLoad, verdict } from "./verdict.ts";

const { createElement } = webRequire("react") as typeof import("react");
const { createRoot } = webRequire(
  "react-dom/client",
) as typeof import("react-dom/client");
const { flushSync } = webRequire("react-dom") as typeof import("react-dom");
type Root = ReturnType<typeof createRoot>;

/** Mounts into a fresh container and draws at once. */
function mount(element: ReturnType<typeof createElement>): Root {
  const container = document.createElement("div");
  document.body.appendChild(container);
  const root = createRoot(container);
  flushSync(() => root.render(element));
  return root;
}

function unmount(root: Root) {
  root.unmount();
  document.body.textContent = "";
}

const RENDER_LIMIT_MS = 150;
const KEYSTROKE_LIMIT_MS = 30;
let failures = 0;

function processorMedian(run: () => unknown, runs = 7): number {
  const times: number[] = [];
  for (let i = 0; i < runs; i++) {
    const before = process.cpuUsage();
    run();
    const used = process.cpuUsage(before);
    times.push((used.user + used.system) / 1000);
  }
  return times.sort((a, b) => a - b)[runs >> 1];
}

function report(label: string, ms: number, baseline: number, limit: number) {
  const ok = ms <= limit;
  if (missed(ok)) failures += 1;
  console.log(
    `${label.padEnd(44)} ${ms.toFixed(2).padStart(8)} ms  baseline ${baseline.toFixed(2).padStart(7)} ms  ` +
      `target ≤ ${limit} ms ${verdict(ok, ["ok", "MISSED"])}`,
  );
}

const calendars: TimesheetCalendar[] = ["Shoots", "Hive", "Loft", "Kit"].map(
  (name, i) => ({
    id: `cal-${i}`,
    name,
    color: calendarColour({
      solid: `#00${i}0aa`,
      soft: "#eeeeee",
      ink: "#111111",
    }),
    eventCount: 150,
    isDefault: i === 0,
    myRole: "owner",
  }),
);
const calendarsById = new Map(calendars.map((c) => [c.id, c]));
const entries: TimesheetEntry[] = Array.from({ length: 600 }, (_, i) => ({
  bookingId: `b${i}`,
  calendarId: `cal-${i % 4}`,
  title: `Session ${i}`,
  clientName: `Client ${i % 90}`,
  location: i % 3 === 0 ? "Porto" : undefined,
  dayKey: `2027-03-${String((i % 30) + 1).padStart(2, "0")}`,
  startTime: `${String(8 + (i % 10)).padStart(2, "0")}:00`,
  allDay: i % 25 === 0,
  memberIds: i % 2 ? ["__owner__"] : [],
  canOpen: true,
}));
const members = [
  { id: "__owner__", name: "Ana Reyes", avatarUrl: null, isPending: false },
];

const filterFor = (search: string) => ({
  calendarIds: new Set(calendarsById.keys()),
  enabledCalendarIds: new Set(calendarsById.keys()),
  memberIds: new Set<string>(),
  search,
  calendarName: (id: string) => calendarsById.get(id)?.name,
});

// What the view keeps from one render to the next (its callbacks are stable, as there).
const nothing = () => undefined;
const month = new Date(2027, 2, 1);
const blocked = new Map();
const grid = (days: Map<string, TimesheetEntry[]>) =>
  createElement(TimesheetMonthGrid, {
    month,
    days,
    calendarsById,
    members,
    todayKey: "2027-03-05",
    selectedKey: "2027-03-05",
    onSelectDay: nothing,
    onOpenEntry: nothing,
    onShowDay: nothing,
    blocked,
    onLockDay: nothing,
  });

function main() {
  printLoad("at start");
  const allDays = entriesByDay(visibleEntries(entries, filterFor("")));

  const firstRender = processorMedian(() => unmount(mount(grid(allDays))));
  const plainRows = processorMedian(() =>
    unmount(
      mount(
        createElement(
          "div",
          null,
          entries.map((e) =>
            createElement("div", { key: e.bookingId }, e.title),
          ),
        ),
      ),
    ),
  );
  report("a 600-entry month rendered", firstRender, plainRows, RENDER_LIMIT_MS);

  const view = mount(grid(allDays));
  // "client 1" typed key by key, then cleared: each step changes which entries show.
  const keys = [
    "c",
    "cl",
    "cli",
    "clie",
    "clien",
    "client",
    "client ",
    "client 1",
    "",
  ];
  let step = 0;
  const keystroke = processorMedian(() => {
    const typed = keys[step++ % keys.length];
    const days = entriesByDay(visibleEntries(entries, filterFor(typed)));
    flushSync(() => view.render(grid(days)));
  }, keys.length);
  const plainSearch = processorMedian(() =>
    entries.filter((e) => e.title.toLowerCase().includes("client 1")),
  );
  report(
    "a search keystroke over that month",
    keystroke,
    plainSearch,
    KEYSTROKE_LIMIT_MS,
  );
  unmount(view);
}

try {
  main();
  printLoad("at end");
  process.exit(failures === 0 ? 0 : 1);
} catch (error) {
  console.error(error);
  process.exit(1);
}
