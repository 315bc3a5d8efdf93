// The home page's data: each piece shown from its cache at once, then refreshed from the service
// in the background. The seven refreshes start together; a failed one keeps what is shown.
import { useEffect, useRef, useState, type Dispatch, type SetStateAction } from "react";
import {
  fetchBookingGroup,
  fetchHomeSelections,
  fetchIntegrationChannels,
  fetchIntegrations,
  fetchLeadCapture,
  fetchLeadsByStatus,
  fetchMoneyDashboard,
  peekBookingGroup,
  peekHomeSelections,
  peekIntegrationChannels,
  peekIntegrations,
  peekLeadCapture,
  peekLeadsByStatus,
  peekMoneyDashboard,
} from "../../lib";
import type {
  Booking,
  Integration,
  IntegrationChannel,
  Lead,
  LeadCapture,
  SelectionGroup,
} from "../../lib";
import { normalizeMoneyDashboard, type MoneyDashboard } from "../../money";
import { NEW_LEADS_LIMIT } from "../lib/home_texts";

export const UPCOMING_FETCH_LIMIT = 50;

export interface HomeData {
  upcoming: Booking[];
  upcomingLoading: boolean;
  integrations: Integration[];
  setIntegrations: Dispatch<SetStateAction<Integration[]>>;
  channels: IntegrationChannel[];
  setChannels: Dispatch<SetStateAction<IntegrationChannel[]>>;
  leadCapture: LeadCapture | null;
  setLeadCapture: Dispatch<SetStateAction<LeadCapture | null>>;
  money: MoneyDashboard | null;
  newLeads: Lead[];
  selections: SelectionGroup[];
}

const asArray = <T>(value: unknown): T[] => (Array.isArray(value) ? (value as T[]) : []);
const dashboardOf = (value: unknown) =>
  value === undefined ? null : normalizeMoneyDashboard(value);

export function useHomeData(): HomeData {
  const cachedUpcoming = peekBookingGroup("upcoming");
  const [upcoming, setUpcoming] = useState<Booking[]>(() => cachedUpcoming ?? []);
  const [upcomingLoading, setUpcomingLoading] = useState(cachedUpcoming === undefined);
  const [integrations, setIntegrations] = useState<Integration[]>(() =>
    asArray(peekIntegrations()),
  );
  const [channels, setChannels] = useState<IntegrationChannel[]>(() =>
    asArray(peekIntegrationChannels()),
  );
  const [leadCapture, setLeadCapture] = useState<LeadCapture | null>(
    () => peekLeadCapture() ?? null,
  );
  const [money, setMoney] = useState<MoneyDashboard | null>(() =>
    dashboardOf(peekMoneyDashboard()),
  );
  const [newLeads, setNewLeads] = useState<Lead[]>(() => peekLeadsByStatus("new") ?? []);
  const [selections, setSelections] = useState<SelectionGroup[]>(() =>
    asArray(peekHomeSelections()),
  );
  const live = useRef(true);

  useEffect(() => {
    live.current = true;
    // Answers after the page closed are dropped; failures keep the cached or empty data.
    const keep = <T>(load: Promise<T>, apply: (value: T) => void) =>
      load.then(
        (value) => {
          if (live.current) apply(value);
        },
        () => undefined,
      );
    void keep(fetchBookingGroup("upcoming", UPCOMING_FETCH_LIMIT), setUpcoming).finally(() => {
      if (live.current) setUpcomingLoading(false);
    });
    void keep(fetchIntegrations(), (v) => setIntegrations(asArray(v)));
    void keep(fetchIntegrationChannels(), (v) => setChannels(asArray(v)));
    void keep(fetchLeadCapture(), setLeadCapture);
    void keep(fetchMoneyDashboard(), (v) => setMoney(dashboardOf(v)));
    void keep(fetchLeadsByStatus("new", NEW_LEADS_LIMIT), setNewLeads);
    void keep(fetchHomeSelections(), (v) => setSelections(asArray(v)));
    return () => {
      live.current = false;
    };
  }, []);

  return {
    upcoming,
    upcomingLoading,
    integrations,
    setIntegrations,
    channels,
    setChannels,
    leadCapture,
    setLeadCapture,
    money,
    newLeads,
    selections,
  };
}
