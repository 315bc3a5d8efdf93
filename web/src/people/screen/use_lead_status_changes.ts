// Moving leads between the inbox, archive and spam, one or a selection at a time. The move shows
// at once; a refused single move puts the lead back, a partly refused bulk move reloads the tab.
import {
  archiveLead,
  invalidateLeadCaches,
  markLeadAsSpam,
  restoreLead,
  unmarkLeadSpam,
  type Lead,
} from "../../lib";
import { useToast } from "../../ui";
import {
  LEAD_STATUS_TEXTS,
  bulkDoneText,
  bulkFailedText,
  selectedShownIds,
  type LeadBulkChange,
  type LeadStatusChange,
} from "../lib/lead_actions";
import { withLeadOnTop, withoutLeads } from "../lib/leads";
import type { LeadListState } from "./use_lead_list";

const STATUS_CALLS: Record<LeadStatusChange, (id: string) => Promise<unknown>> = {
  archive: archiveLead,
  restore: restoreLead,
  spam: markLeadAsSpam,
  notSpam: unmarkLeadSpam,
};

export function useLeadStatusChanges({
  leadList,
  selected,
  endSelection,
  closeLeadIf,
}: {
  leadList: LeadListState;
  selected: ReadonlySet<string>;
  /** Leaves selection mode with nothing selected. */
  endSelection: () => void;
  /** Closes the open lead when it is one of these. */
  closeLeadIf: (ids: ReadonlySet<string>) => void;
}) {
  const { showToast } = useToast();
  const { setLeads } = leadList;

  const changeStatus = async (lead: Lead, kind: LeadStatusChange) => {
    const texts = LEAD_STATUS_TEXTS[kind];
    const id = lead._id ?? "";
    setLeads((leads) => withoutLeads(leads, new Set([id])));
    closeLeadIf(new Set([id]));
    try {
      await STATUS_CALLS[kind](id);
      invalidateLeadCaches();
      showToast(texts.done, "success");
    } catch {
      setLeads((leads) => withLeadOnTop(leads, lead));
      showToast(texts.failed, "error");
    }
  };

  const bulkChange = async (kind: LeadBulkChange) => {
    const ids = selectedShownIds(selected, leadList.leads);
    if (ids.length === 0) return;
    const idSet = new Set(ids);
    setLeads((leads) => withoutLeads(leads, idSet));
    closeLeadIf(idSet);
    endSelection();
    const results = await Promise.allSettled(ids.map((id) => STATUS_CALLS[kind](id)));
    invalidateLeadCaches();
    if (results.every((result) => result.status === "fulfilled")) {
      showToast(bulkDoneText(kind, ids.length), "success");
      return;
    }
    await leadList.reload();
    showToast(bulkFailedText(kind), "error");
  };

  return { changeStatus, bulkChange };
}
