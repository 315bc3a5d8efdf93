// What the timesheet loads: the own team, the memberships, and the months of entries the view
// shows (the own studio's bookings or a membership's timesheet). A month answer that arrives
// after its inputs changed again is dropped.
import { useCallback, useEffect, useState } from "react";
import {
  fetchBookingsCalendar,
  getMembershipTimesheet,
  listMemberships,
  listTeamMembers,
  type Calendar,
  type ServiceRecord,
  type StudioMembership,
  type TeamMember,
} from "../../lib";
import { useToast } from "../../ui";
import { toTimesheetEntries, type TimesheetEntry } from "../lib/entries";

const COLLAB_CHANGED = "notifications:collab-changed";
const LIVE = "notifications:live";

/** The own team and the memberships, reloaded when collaboration changes. */
export function useTeamAndMemberships(ownsTimesheet: boolean) {
  const [team, setTeam] = useState<TeamMember[]>([]);
  const [memberships, setMemberships] = useState<StudioMembership[]>([]);
  const [membershipsLoaded, setMembershipsLoaded] = useState(false);
  const [epoch, setEpoch] = useState(0);

  useEffect(() => {
    const reload = () => setEpoch((n) => n + 1);
    const live = (event: Event) => {
      const type = (event as CustomEvent<{ type?: unknown } | null>).detail?.type;
      if (typeof type === "string" && type.startsWith("collab.")) reload();
    };
    window.addEventListener(COLLAB_CHANGED, reload);
    window.addEventListener(LIVE, live);
    return () => {
      window.removeEventListener(COLLAB_CHANGED, reload);
      window.removeEventListener(LIVE, live);
    };
  }, []);

  useEffect(() => {
    let live = true;
    if (ownsTimesheet) {
      listTeamMembers().then(
        (members) =>
          live && setTeam(members.filter((m) => m.status === "active" || m.status === "pending")),
        () => live && setTeam([]),
      );
    } else setTeam([]);
    listMemberships()
      .then(
        (list) => live && setMemberships(Array.isArray(list) ? list : []),
        () => live && setMemberships([]),
      )
      .finally(() => live && setMembershipsLoaded(true));
    return () => {
      live = false;
    };
  }, [ownsTimesheet, epoch]);

  return { team, memberships, membershipsLoaded };
}

export interface MonthData {
  /** The studio the data belongs to ("own" or a membership id) and the months it covers. */
  key: string;
  entries: TimesheetEntry[];
  calendars: Calendar[];
  members: ServiceRecord[];
  currencyCode: string | null;
}

const EMPTY: MonthData = { key: "", entries: [], calendars: [], members: [], currencyCode: null };

export interface MonthRequest {
  /** "own", a membership id, or null for nothing. */
  source: string | null;
  months: string[];
  defaultCalendarId: string | null;
  reload: number;
  /** A new date within the same months loads again all the same. */
  anchorKey: string;
}

async function loadOwn(months: string[], defaultCalendarId: string | null) {
  const answers = await Promise.all(
    months.map((month) => fetchBookingsCalendar(month).catch(() => null)),
  );
  return answers.flatMap((answer) => toTimesheetEntries(answer, defaultCalendarId));
}

async function loadMembership(membershipId: string, months: string[]) {
  const answers = await Promise.all(months.map((m) => getMembershipTimesheet(membershipId, m)));
  const last = answers[answers.length - 1];
  const calendars = last?.calendars ?? [];
  const fallback = calendars.find((c) => c.is_default && !c.archived)?.id ?? null;
  return {
    entries: answers.flatMap((answer) => toTimesheetEntries(answer, fallback)),
    calendars,
    members: last?.members ?? [],
    currencyCode: typeof last?.currencyCode === "string" ? last.currencyCode : null,
  };
}

export function useMonthData(request: MonthRequest): MonthData {
  const { showToast } = useToast();
  const [data, setData] = useState<MonthData>(EMPTY);
  const { source, defaultCalendarId, reload, anchorKey } = request;
  const monthsKey = request.months.join(",");
  const key = `${source ?? ""}|${monthsKey}`;

  const load = useCallback(
    async (isLive: () => boolean) => {
      const months = monthsKey.split(",");
      if (source === null) return setData(EMPTY);
      if (source === "own") {
        const entries = await loadOwn(months, defaultCalendarId);
        if (isLive()) setData({ ...EMPTY, key, entries });
        return;
      }
      try {
        const loaded = await loadMembership(source, months);
        if (isLive()) setData({ key, ...loaded });
      } catch {
        if (!isLive()) return;
        showToast("Couldn't load this studio's timesheet", "error");
        setData({ ...EMPTY, key });
      }
    },
    [source, monthsKey, defaultCalendarId, key, showToast],
  );

  useEffect(() => {
    let live = true;
    void load(() => live);
    return () => {
      live = false;
    };
  }, [load, reload, anchorKey]);

  // Data of another studio or other months is never shown while the new ones load.
  return data.key === key ? data : { ...EMPTY, key };
}
