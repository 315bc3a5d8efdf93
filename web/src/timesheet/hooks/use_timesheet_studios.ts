// The studios offered and the one shown: the saved choice while it is offered, else the own
// studio, else the first; pinned to one membership in that membership's workspace.
import { useEffect, useMemo, useState } from "react";
import type { StudioMembership } from "../../lib";
import {
  PLACEHOLDER_STUDIO,
  STUDIO_STORAGE_KEY,
  membershipTimesheetStudio,
  ownTimesheetStudio,
  pickTimesheetStudioId,
  timesheetMemberships,
  type TimesheetStudio,
} from "../lib/studios";

function readSaved(): string | null {
  try {
    return window.localStorage.getItem(STUDIO_STORAGE_KEY);
  } catch {
    return null;
  }
}

function writeSaved(id: string): void {
  try {
    window.localStorage.setItem(STUDIO_STORAGE_KEY, id);
  } catch {
    // The choice holds for this visit.
  }
}

export interface StudioInput {
  ownsTimesheet: boolean;
  studioName?: string | null;
  studioOwnerName?: string | null;
  studioOwnerAvatarUrl?: string | null;
  pinnedMembershipId?: string | null;
  memberships: StudioMembership[];
  membershipsLoaded: boolean;
}

export function useTimesheetStudios(input: StudioInput) {
  const { ownsTimesheet, studioName, studioOwnerName, studioOwnerAvatarUrl } = input;
  const { memberships, membershipsLoaded, pinnedMembershipId } = input;
  const [savedId, setSavedId] = useState(readSaved);

  const studios = useMemo(() => {
    const own = ownsTimesheet
      ? [
          ownTimesheetStudio({
            studioName,
            ownerName: studioOwnerName,
            ownerAvatarUrl: studioOwnerAvatarUrl,
          }),
        ]
      : [];
    return [...own, ...timesheetMemberships(memberships).map(membershipTimesheetStudio)];
  }, [ownsTimesheet, studioName, studioOwnerName, studioOwnerAvatarUrl, memberships]);

  const pinned = pinnedMembershipId
    ? studios.filter((s) => s.membershipId === pinnedMembershipId)
    : null;
  const offered = pinned ?? studios;

  let activeId: string | null;
  if (offered.length === 0) activeId = null;
  else if (pinned) activeId = pinned[0].id;
  else if (membershipsLoaded) activeId = pickTimesheetStudioId(offered, savedId);
  else if (savedId !== null) activeId = offered.some((s) => s.id === savedId) ? savedId : null;
  else activeId = pickTimesheetStudioId(offered, null);

  const isPinned = pinned !== null;
  useEffect(() => {
    if (isPinned || !membershipsLoaded || activeId === null) return;
    writeSaved(activeId);
    if (activeId !== savedId) setSavedId(activeId);
  }, [isPinned, membershipsLoaded, activeId, savedId]);

  const active: TimesheetStudio = offered.find((s) => s.id === activeId) ?? PLACEHOLDER_STUDIO;
  const choose = (id: string) => {
    writeSaved(id);
    setSavedId(id);
  };
  return { studios: offered, active, choose };
}
