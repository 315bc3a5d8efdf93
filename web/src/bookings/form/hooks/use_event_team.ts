// The team a studio event may be worked by: the members offered (with the pseudo members for the
// user and another studio's owner), whether a team is required, and dropping chosen members who
// can no longer work it once the members are in.
import { useEffect, useMemo } from "react";
import type { TeamMember } from "../../../lib";
import { keepAssignable, memberReason, teamOptions, type TeamInput } from "../lib/team";

export interface EventTeamSources extends TeamInput {
  membersLoading: boolean;
  membersFailed: boolean;
}

export interface EventTeam {
  options: TeamMember[];
  required: boolean;
  input: TeamInput;
}

export function useEventTeam(
  event: boolean,
  sources: EventTeamSources,
  teamIds: string[],
  onTeamIds: (ids: string[]) => void,
): EventTeam {
  const input: TeamInput = {
    members: sources.members,
    assignableIds: sources.assignableIds,
    self: sources.self,
    owner: sources.owner,
  };
  const options = useMemo(
    () => (event ? teamOptions(input) : []),
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [
      event,
      sources.members,
      sources.assignableIds,
      sources.self.userId,
      sources.self.name,
      sources.owner,
    ],
  );
  const required =
    event &&
    (Boolean(sources.self.name) ||
      sources.members.some((m) => memberReason(m, sources.assignableIds) === null));

  // Without the member list nobody is known to be gone, so nobody chosen is dropped.
  const { membersLoading, membersFailed } = sources;
  useEffect(() => {
    if (!event || membersLoading || membersFailed) return;
    const kept = keepAssignable(teamIds, options, sources.assignableIds);
    if (kept !== teamIds) onTeamIds(kept);
  }, [event, membersLoading, membersFailed, options, sources.assignableIds, teamIds, onTeamIds]);

  return { options, required, input };
}
