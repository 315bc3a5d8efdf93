// The side panel: the studio, its calendars (switches), blocked dates and the team.
import { useState, type ReactNode } from "react";
import { Avatar, joinClassNames } from "../../ui";
import type { TimesheetCalendar } from "../lib/calendars";
import type { TimesheetMember, TimesheetStudio } from "../lib/studios";
import { StudioSwitcher } from "./studio_switcher";
import { ColourDot } from "./timesheet_icons";

export const PANEL_COLLAPSED_KEY = "nobra.timesheet.panelCollapsed";

export interface TimesheetCalendarsPanelProps {
  workspaces: TimesheetStudio[];
  activeStudioId: string | null;
  onSelectStudio: (id: string) => void;
  calendars: TimesheetCalendar[];
  enabledCalendarIds: ReadonlySet<string>;
  memberEventCount: Map<string, number>;
  members: TimesheetMember[];
  onToggleCalendar: (id: string) => void;
  timeBlock?: ReactNode;
  onManageCalendars?: (calendarId: string) => void;
  onAddCalendar?: () => void;
  canManageCalendars?: boolean;
  onInviteTeam?: () => void;
}

const events = (n: number) => `${n} ${n === 1 ? "event" : "events"}`;

function readCollapsed(): boolean {
  try {
    return window.localStorage.getItem(PANEL_COLLAPSED_KEY) === "1";
  } catch {
    return false;
  }
}

export function TimesheetCalendarsPanel(props: TimesheetCalendarsPanelProps) {
  const [collapsed, setCollapsed] = useState(readCollapsed);
  const toggle = () => {
    const next = !collapsed;
    setCollapsed(next);
    try {
      window.localStorage.setItem(PANEL_COLLAPSED_KEY, next ? "1" : "0");
    } catch {
      // The panel still folds for this visit.
    }
  };
  return collapsed ? (
    <Collapsed {...props} onExpand={toggle} />
  ) : (
    <Expanded {...props} onCollapse={toggle} />
  );
}

function Collapsed(props: TimesheetCalendarsPanelProps & { onExpand: () => void }) {
  return (
    <aside className="flex w-[56px] shrink-0 flex-col items-center gap-2 py-3">
      <button
        type="button"
        aria-label="Show calendars panel"
        onClick={props.onExpand}
        className="rounded-md p-1 hover:bg-nobra-overlay"
      >
        »
      </button>
      {props.calendars.map((calendar) => {
        const on = props.enabledCalendarIds.has(calendar.id);
        return (
          <button
            key={calendar.id}
            type="button"
            aria-label={`${calendar.name}, ${on ? "shown" : "hidden"}`}
            title={`${calendar.name} · ${events(calendar.eventCount)}`}
            onClick={() => props.onToggleCalendar(calendar.id)}
            className="p-1"
          >
            <ColourDot colour={calendar.color.solid} faded={!on} />
          </button>
        );
      })}
      {props.members.length > 0 && <hr className="w-6 border-nobra-border" />}
      {props.members.map((m) => (
        <span
          key={m.id}
          title={m.isPending ? `${m.name} · invited` : m.name}
          className={m.isPending ? "opacity-50" : undefined}
        >
          <Avatar name={m.name} src={m.avatarUrl} className="h-6 w-6 text-[10px]" />
        </span>
      ))}
    </aside>
  );
}

function Expanded(props: TimesheetCalendarsPanelProps & { onCollapse: () => void }) {
  const studio = props.workspaces.find((w) => w.id === props.activeStudioId);
  const manage = props.canManageCalendars === true;
  return (
    <aside
      aria-label="Calendars panel"
      className="flex w-[220px] shrink-0 flex-col gap-4 overflow-y-auto border-r border-nobra-border p-3"
    >
      <div className="flex items-center gap-1">
        <div className="min-w-0 flex-1">
          <StudioSwitcher
            workspaces={props.workspaces}
            activeId={props.activeStudioId}
            onSelect={props.onSelectStudio}
          />
        </div>
        <button
          type="button"
          aria-label="Hide calendars panel"
          onClick={props.onCollapse}
          className="rounded-md p-1 hover:bg-nobra-overlay"
        >
          «
        </button>
      </div>
      {studio && studio.ownerName && (
        <div className="flex items-center gap-2 text-[13px]">
          <Avatar
            name={studio.ownerName}
            src={studio.ownerAvatarUrl}
            className="h-7 w-7 text-[11px]"
          />
          <span className="min-w-0 flex-1 truncate">{studio.ownerName}</span>
          <span className="text-[11px] text-nobra-gray-400">Owner</span>
        </div>
      )}
      <section className="flex flex-col gap-1">
        <div className="flex items-center justify-between">
          <h3 className="text-[12px] font-semibold text-nobra-gray-400">Calendars</h3>
          <button
            type="button"
            disabled={!manage}
            onClick={props.onAddCalendar}
            className="text-[12px] text-nobra-primary disabled:opacity-40"
          >
            Add
          </button>
        </div>
        {props.calendars.map((calendar) => {
          const on = props.enabledCalendarIds.has(calendar.id);
          return (
            <div
              key={calendar.id}
              className="group flex items-center gap-2 rounded-md px-1 py-1 hover:bg-nobra-overlay"
            >
              <button
                type="button"
                role="checkbox"
                aria-checked={on}
                onClick={() => props.onToggleCalendar(calendar.id)}
                className="flex min-w-0 flex-1 items-center gap-2 text-left text-[13px]"
              >
                <ColourDot colour={calendar.color.solid} faded={!on} />
                <span className={joinClassNames("truncate", !on && "text-nobra-gray-400")}>
                  {calendar.name}
                </span>
              </button>
              <span
                title={`${events(calendar.eventCount)} on this calendar`}
                className={joinClassNames(
                  "text-[11px] text-nobra-gray-400 tabular-nums",
                  manage && "group-focus-within:hidden group-hover:hidden",
                )}
              >
                {calendar.eventCount}
              </span>
              {manage && (
                <button
                  type="button"
                  aria-label={`Manage ${calendar.name}`}
                  onClick={() => props.onManageCalendars?.(calendar.id)}
                  className="hidden text-[11px] text-nobra-primary group-focus-within:inline group-hover:inline"
                >
                  Manage
                </button>
              )}
            </div>
          );
        })}
      </section>
      {props.timeBlock}
      <section className="flex flex-col gap-1">
        <h3 className="text-[12px] font-semibold text-nobra-gray-400">Team</h3>
        {props.members.length === 0 && props.onInviteTeam && (
          <div className="text-[12px]">
            <button type="button" onClick={props.onInviteTeam} className="text-nobra-primary">
              Invite team member
            </button>
            <p className="text-nobra-gray-400">
              Invite people to assign them to events and calendars.
            </p>
          </div>
        )}
        {props.members.map((member) => (
          <div key={member.id} className="flex items-center gap-2 px-1 py-0.5 text-[13px]">
            <Avatar name={member.name} src={member.avatarUrl} className="h-6 w-6 text-[10px]" />
            <span className="min-w-0 flex-1 truncate">{member.name}</span>
            {member.isPending ? (
              <span
                title="Invited, waiting for them to accept. You can assign them once they join."
                className="rounded-full bg-nobra-yellow-soft px-1.5 text-[10px]"
              >
                Invited
              </span>
            ) : (
              <span
                title={`${events(props.memberEventCount.get(member.id) ?? 0)} on enabled calendars`}
                className="text-[11px] text-nobra-gray-400 tabular-nums"
              >
                {props.memberEventCount.get(member.id) ?? 0}
              </span>
            )}
          </div>
        ))}
      </section>
    </aside>
  );
}
