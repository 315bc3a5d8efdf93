// The team chips under the header: everyone, or only the chosen members' entries.
import { joinClassNames } from "../../ui";
import type { TimesheetMember } from "../lib/studios";

export interface TimesheetMemberFilterProps {
  members: TimesheetMember[];
  selected: ReadonlySet<string>;
  onChange: (selected: Set<string>) => void;
}

const chip = (pressed: boolean) =>
  joinClassNames(
    "rounded-full px-2.5 py-1 text-[12px] ring-1",
    pressed
      ? "bg-nobra-primary text-white ring-nobra-primary"
      : "ring-nobra-border hover:bg-nobra-overlay",
  );

export function TimesheetMemberFilter({ members, selected, onChange }: TimesheetMemberFilterProps) {
  const toggle = (id: string) => {
    const next = new Set(selected);
    if (next.has(id)) next.delete(id);
    else next.add(id);
    onChange(next);
  };
  return (
    <div className="flex flex-wrap items-center gap-1.5">
      <span className="text-[12px] text-nobra-gray-400">Team</span>
      <button
        type="button"
        aria-label="Everyone on the team"
        aria-pressed={selected.size === 0}
        onClick={() => onChange(new Set())}
        className={chip(selected.size === 0)}
      >
        Everyone
      </button>
      {members
        .filter((m) => !m.isPending)
        .map((member) => {
          const pressed = selected.has(member.id);
          return (
            <button
              key={member.id}
              type="button"
              aria-pressed={pressed}
              aria-label={
                pressed
                  ? `Stop showing ${member.name}'s events`
                  : `Also show ${member.name}'s events`
              }
              onClick={() => toggle(member.id)}
              className={chip(pressed)}
            >
              {member.name}
            </button>
          );
        })}
    </div>
  );
}
