// What a team member may do on one booking, and optionally in which of its galleries.
import type { TeamPermissions } from "../../lib";
import type { BookingGallery } from "../lib/team_text";
import { PermissionChecklist, ToggleChip } from "./permission_checklist";

export interface MemberAccessEditorProps {
  permissions: TeamPermissions;
  onPermissionsChange: (permissions: TeamPermissions) => void;
  limitFolders: boolean;
  onLimitFoldersChange: (limit: boolean) => void;
  selectedEventIds: readonly string[];
  onToggleEvent: (eventId: string) => void;
  events: readonly BookingGallery[];
}

// Calendar and expense rights are studio wide: a booking cannot grant them.
const STUDIO_WIDE_ONLY = ["canManageCalendar", "canCreateExpenses"] as const;

export function MemberAccessEditor(props: MemberAccessEditorProps) {
  return (
    <div className="flex flex-col gap-4 rounded-[12px] border border-nobra-border bg-nobra-surface-2 p-4">
      <PermissionChecklist
        permissions={props.permissions}
        onChange={props.onPermissionsChange}
        exclude={STUDIO_WIDE_ONLY}
      />
      {props.events.length > 0 ? (
        <div className="flex flex-col gap-2">
          <label className="flex items-center gap-2 text-[13px] text-nobra-fg">
            <input
              type="checkbox"
              checked={props.limitFolders}
              onChange={(event) => props.onLimitFoldersChange(event.target.checked)}
              className="h-4 w-4 accent-[var(--color-nobra-primary)]"
            />
            Limit to galleries
          </label>
          {props.limitFolders ? (
            <div className="flex max-h-[132px] flex-wrap gap-1.5 overflow-y-auto">
              {props.events.map((event) => (
                <ToggleChip
                  key={event._id}
                  pressed={props.selectedEventIds.includes(event._id)}
                  onClick={() => props.onToggleEvent(event._id)}
                >
                  {event.title || "Untitled"}
                </ToggleChip>
              ))}
            </div>
          ) : null}
        </div>
      ) : null}
    </div>
  );
}
