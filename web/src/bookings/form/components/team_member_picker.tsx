// Chooses who works a studio event; members with a reason not to be chosen are shown dimmed.
import type { TeamMember } from "../../../lib";
import {
  Avatar,
  matchesSearch,
  PickerEmpty,
  PickerRow,
  SearchPicker,
  usePickerState,
} from "../../../ui";
import { OWNER_MEMBER_ID } from "../../lib";

export function memberDisplayName(member: TeamMember): string {
  return member.display_name?.trim() || member.invite_email;
}

export interface TeamMemberPickerProps {
  value: string[];
  onChange: (ids: string[]) => void;
  members: TeamMember[];
  loading?: boolean;
  disabled?: boolean;
  placeholder?: string;
  selfId?: string | null;
  emptyHint?: string;
  disabledReasonFor?: (member: TeamMember) => string | null;
}

export function TeamMemberPicker({
  value,
  onChange,
  members,
  loading = false,
  disabled = false,
  placeholder = "Select who's on this booking…",
  selfId,
  emptyHint = "Invite team members in Settings to assign them here.",
  disabledReasonFor,
}: TeamMemberPickerProps) {
  const picker = usePickerState();
  const chosen = value
    .map((id) => members.find((member) => member.id === id))
    .filter((member): member is TeamMember => member !== undefined);
  const shown = members.filter((member) =>
    matchesSearch(picker.search, member.display_name, member.invite_email),
  );
  const toggle = (id: string) =>
    onChange(value.includes(id) ? value.filter((v) => v !== id) : [...value, id]);

  let text: string = placeholder;
  if (chosen.length === 1) text = memberDisplayName(chosen[0]);
  else if (chosen.length > 1) text = `${chosen.length} people`;

  return (
    <SearchPicker
      picker={picker}
      disabled={disabled}
      label="Team"
      minWidth={260}
      multiselectable
      search={
        members.length > 0 ? { placeholder: "Search team…", entryCount: members.length } : undefined
      }
      trigger={
        loading ? (
          <span className="flex-1 text-nobra-gray-500">Loading team…</span>
        ) : (
          <>
            {chosen.length > 0 && (
              <span className="flex -space-x-1.5">
                {chosen.slice(0, 4).map((member) => (
                  <Avatar
                    key={member.id}
                    name={memberDisplayName(member)}
                    className="h-5 w-5 text-[9px] ring-2 ring-nobra-card"
                  />
                ))}
                {chosen.length > 4 && (
                  <span className="pl-2.5 text-[11px] text-nobra-gray-400">
                    +{chosen.length - 4}
                  </span>
                )}
              </span>
            )}
            <span className={`flex-1 truncate ${chosen.length ? "" : "text-nobra-gray-500"}`}>
              {text}
            </span>
          </>
        )
      }
    >
      {members.length === 0 ? (
        <PickerEmpty>{emptyHint}</PickerEmpty>
      ) : shown.length === 0 ? (
        <PickerEmpty>No matches</PickerEmpty>
      ) : (
        shown.map((member) => {
          const reason = disabledReasonFor?.(member) ?? null;
          let name = memberDisplayName(member);
          if (member.id === selfId) name += " · you";
          if (member.id === OWNER_MEMBER_ID) name += " · owner";
          if (reason) name += ` · ${reason}`;
          return (
            <PickerRow
              key={member.id}
              chosen={value.includes(member.id)}
              disabled={reason !== null}
              title={reason ?? undefined}
              leading={<Avatar name={memberDisplayName(member)} className="h-6 w-6 text-[10px]" />}
              primary={name}
              secondary={member.display_name?.trim() ? member.invite_email : undefined}
              onSelect={() => toggle(member.id)}
            />
          );
        })
      )}
    </SearchPicker>
  );
}
