// A new studio event starts with the user on its team: their own entry is chosen once, when the
// form and the members are in; taking it off afterwards sticks.
import { useEffect, useState } from "react";
import type { useCreateBookingSources } from "../../form/hooks/use_create_booking_sources";
import type { useEventTeam } from "../../form/hooks/use_event_team";
import { ownEntryId } from "../../form/lib/team";

export function useOwnTeamEntry({
  open,
  event,
  ready,
  sources,
  team,
  teamIds,
  onTeamIds,
}: {
  open: boolean;
  event: boolean;
  ready: boolean;
  sources: ReturnType<typeof useCreateBookingSources>;
  team: ReturnType<typeof useEventTeam>;
  teamIds: string[];
  onTeamIds: (teamIds: string[]) => void;
}) {
  const options = team.options;
  const [added, setAdded] = useState(false);
  useEffect(() => {
    if (!open) setAdded(false);
  }, [open]);
  useEffect(() => {
    if (!event || !ready || added || sources.membersLoading || sources.self.userId === null) return;
    setAdded(true);
    const own = ownEntryId(options, team.input);
    if (own && !teamIds.includes(own)) onTeamIds([...teamIds, own]);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [event, ready, added, sources.membersLoading, sources.self.userId, options]);
}
