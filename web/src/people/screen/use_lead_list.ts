// The leads of one tab (and, on the inbox, the website inquiries): cached first, then loaded;
// paged with "Load more"; edited in place by the screen's optimistic actions.
import { useCallback, useEffect, useRef, useState } from "react";
import {
  fetchInquiries,
  fetchLeadsByStatus,
  listLeads,
  peekInquiries,
  peekLeadsByStatus,
  setInquiries,
  setLeadsByStatus,
  type Inquiry,
  type Lead,
} from "../../lib";
import { useToast, errorText } from "../../ui";
import { appendNewLeads, leadStatusForTab, sortLeadsForInbox, type LeadTab } from "../lib/leads";

const PAGE = 100;

export interface LeadListState {
  leads: Lead[];
  inquiries: Inquiry[];
  inquiriesLoaded: boolean;
  /** Loading with nothing cached to show. */
  loading: boolean;
  error: string | null;
  hasMore: boolean;
  loadingMore: boolean;
  /** Loads the tab again; the failure's message, or null when the leads loaded. */
  reload: () => Promise<string | null>;
  loadMore: () => Promise<void>;
  setLeads: (change: (leads: Lead[]) => Lead[]) => void;
  setInquiryList: (change: (inquiries: Inquiry[]) => Inquiry[]) => void;
}

const ordered = (status: string, leads: Lead[]) =>
  status === "active" ? sortLeadsForInbox(leads) : leads;

export function useLeadList(tab: LeadTab | null): LeadListState {
  const { showToast } = useToast();
  const status = tab ? leadStatusForTab(tab) : null;
  const [leads, setLeadState] = useState<Lead[]>(() =>
    status ? (peekLeadsByStatus(status) ?? []) : [],
  );
  const [inquiries, setInquiryState] = useState<Inquiry[]>(() => peekInquiries() ?? []);
  const [inquiriesLoaded, setInquiriesLoaded] = useState(() => peekInquiries() !== undefined);
  const [loading, setLoading] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [hasMore, setHasMore] = useState(false);
  const [loadingMore, setLoadingMore] = useState(false);
  // The status the shown list belongs to; answers for a tab already left are kept in the cache only.
  const current = useRef(status);
  current.current = status;

  const load = useCallback(async (forStatus: string): Promise<string | null> => {
    const cached = peekLeadsByStatus(forStatus);
    setLoading(cached === undefined);
    try {
      const loaded = ordered(forStatus, await fetchLeadsByStatus(forStatus, PAGE));
      setLeadsByStatus(forStatus, loaded);
      if (current.current !== forStatus) return null;
      setLeadState(loaded);
      setHasMore(loaded.length >= PAGE);
      setError(null);
      return null;
    } catch (failure) {
      const message = errorText(failure, "Could not load leads");
      if (current.current !== forStatus) return message;
      setError(message);
      if (peekLeadsByStatus(forStatus) === undefined) setLeadState([]);
      return message;
    } finally {
      if (current.current === forStatus) setLoading(false);
    }
  }, []);

  const loadInquiries = useCallback(async () => {
    const loaded = await fetchInquiries();
    setInquiries(loaded);
    setInquiryState(loaded);
    setInquiriesLoaded(true);
  }, []);

  const reload = useCallback(async () => {
    if (!status) return null;
    const [failed] = await Promise.all([
      load(status),
      status === "active" ? loadInquiries() : null,
    ]);
    return failed;
  }, [status, load, loadInquiries]);

  useEffect(() => {
    if (!status) return;
    setLeadState(peekLeadsByStatus(status) ?? []);
    setHasMore(false);
    setError(null);
    void reload();
  }, [status, reload]);

  const loadMore = useCallback(async () => {
    if (!status || loadingMore) return;
    setLoadingMore(true);
    try {
      const page = await listLeads({ status, limit: PAGE, skip: leads.length });
      if (current.current !== status) return;
      const merged = appendNewLeads(leads, page);
      setLeadsByStatus(status, merged);
      setLeadState(merged);
      setHasMore(page.length >= PAGE);
    } catch {
      showToast("Could not load more leads", "error");
    } finally {
      setLoadingMore(false);
    }
  }, [status, leads, loadingMore, showToast]);

  const setLeads = useCallback(
    (change: (leads: Lead[]) => Lead[]) => {
      if (!status) return;
      // A change that lands after its tab was left (a refused archive put back) goes to that
      // tab's cache, never into the list shown now.
      if (current.current !== status) {
        const cached = peekLeadsByStatus(status);
        if (cached !== undefined) setLeadsByStatus(status, change(cached));
        return;
      }
      setLeadState((now) => {
        const next = change(now);
        setLeadsByStatus(status, next);
        return next;
      });
    },
    [status],
  );

  const setInquiryList = useCallback((change: (inquiries: Inquiry[]) => Inquiry[]) => {
    setInquiryState((now) => {
      const next = change(now);
      setInquiries(next);
      return next;
    });
  }, []);

  return {
    leads,
    inquiries,
    inquiriesLoaded,
    loading,
    error,
    hasMore,
    loadingMore,
    reload,
    loadMore,
    setLeads,
    setInquiryList,
  };
}
