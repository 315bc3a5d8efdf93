// Where the create form's catalogue, tax, rules, calendars and team come from: the own studio's
// hooks, or, when booking for another studio, that studio's event set-up.
import { useCallback, useEffect, useMemo, useState } from "react";
import {
  getMembershipEventSetup,
  getPaymentSettings,
  listTeamMembers,
  type Calendar,
  type MembershipEventSetup,
  type TeamMember,
} from "../../../lib";
import { useToast } from "../../../ui";
import {
  useAddOns,
  useAssignableMembers,
  useCalendars,
  usePricingRules,
  useSelfMember,
  useServices,
  useTaxDefaults,
} from "../../hooks";
import {
  normalizeTaxDefaults,
  type OvertimeRounding,
  type PricingRule,
  type TaxSettings,
} from "../../lib";
import type { CatalogueAddOn, CatalogueService } from "../lib/form_model";

export interface CreateBookingSources {
  loading: boolean;
  /** The other studio's event set-up could not be loaded. */
  setupFailed: boolean;
  /** Active services, in catalogue order. */
  services: CatalogueService[];
  addOns: CatalogueAddOn[];
  tax: TaxSettings;
  rounding: OvertimeRounding;
  pricingRules: PricingRule[];
  /** null while unknown. */
  paymentsConfigured: boolean | null;
  calendars: Calendar[];
  defaultCalendarId: string | null;
  calendarsLoading: boolean;
  assignableIds: string[] | null;
  members: TeamMember[];
  membersLoading: boolean;
  /** The members could not be listed: who may work the event is unknown. */
  membersFailed: boolean;
  self: { userId: string | null; name: string | null; avatarUrl: string | null };
  owner: MembershipEventSetup["owner"] | null;
  refreshCatalogue: () => void;
  refreshTax: () => void;
}

function firstDefaultCalendar(calendars: Calendar[]): string | null {
  const active = calendars.filter((calendar) => calendar.archived !== true);
  return (active.find((calendar) => calendar.is_default) ?? active[0])?.id ?? null;
}

const isActiveService = (service: { isActive?: boolean | null }) => service.isActive !== false;

export function useCreateBookingSources(
  open: boolean,
  intent: "photography" | "studio_event",
  studioMembershipId: string | null,
  calendarId: string,
): CreateBookingSources {
  const { showToast } = useToast();
  const own = studioMembershipId === null;
  const event = intent === "studio_event";
  const services = useServices();
  const addOns = useAddOns();
  const tax = useTaxDefaults(own);
  const rules = usePricingRules(own);
  const calendars = useCalendars(own && event);
  const assignable = useAssignableMembers(own && event ? calendarId : "");
  const self = useSelfMember(event);

  const [setup, setSetup] = useState<MembershipEventSetup | null>(null);
  const [setupLoading, setSetupLoading] = useState(false);
  // The studio the set-up answer (or its failure) belongs to: until then the set-up is loading.
  const [setupFor, setSetupFor] = useState<string | null>(null);
  const [setupFailedFor, setSetupFailedFor] = useState<string | null>(null);
  const [setupEpoch, setSetupEpoch] = useState(0);
  const [paymentsConfigured, setPaymentsConfigured] = useState<boolean | null>(null);
  const [members, setMembers] = useState<TeamMember[]>([]);
  const [membersLoading, setMembersLoading] = useState(false);
  const [membersFailed, setMembersFailed] = useState(false);

  useEffect(() => {
    if (!open || own) return;
    let live = true;
    setSetupLoading(true);
    getMembershipEventSetup(studioMembershipId)
      .then((answer) => {
        if (!live) return;
        setSetup(answer);
        setSetupFor(studioMembershipId);
      })
      .catch(() => {
        if (!live) return;
        setSetupFailedFor(studioMembershipId);
        showToast("Couldn't load this studio", "error");
      })
      .finally(() => live && setSetupLoading(false));
    return () => {
      live = false;
    };
  }, [open, own, studioMembershipId, setupEpoch, showToast]);

  useEffect(() => {
    if (!open || !own) return;
    let live = true;
    getPaymentSettings()
      .then((answer) => live && setPaymentsConfigured(answer.configured === true))
      .catch(() => undefined);
    return () => {
      live = false;
    };
  }, [open, own]);

  useEffect(() => {
    if (!open || !own || !event) return;
    let live = true;
    setMembersLoading(true);
    setMembersFailed(false);
    listTeamMembers()
      .then((answer) => live && setMembers(answer))
      .catch(() => {
        if (!live) return;
        setMembersFailed(true);
        showToast("Could not load team members", "error");
      })
      .finally(() => live && setMembersLoading(false));
    return () => {
      live = false;
    };
  }, [open, own, event, showToast]);

  const refreshServices = services.refresh;
  const refreshAddOns = addOns.refresh;
  const refreshCatalogue = useCallback(() => {
    if (own) {
      refreshServices();
      refreshAddOns();
    } else {
      setSetupEpoch((epoch) => epoch + 1);
    }
  }, [own, refreshServices, refreshAddOns]);

  const setupCalendars = useMemo(() => setup?.calendars ?? [], [setup]);
  const activeServices = useMemo(
    () => ((own ? services.services : setup?.services) ?? []).filter(isActiveService),
    [own, services.services, setup],
  );
  const setupMembers = (setup?.members ?? []) as TeamMember[];

  return {
    loading: own
      ? services.isLoading || addOns.isLoading
      : setupFor !== studioMembershipId && setupFailedFor !== studioMembershipId,
    setupFailed: !own && setupFailedFor === studioMembershipId && setupFor !== studioMembershipId,
    services: activeServices as CatalogueService[],
    addOns: ((own ? addOns.addOns : setup?.add_ons) ?? []) as CatalogueAddOn[],
    tax: own
      ? normalizeTaxDefaults(tax.settings)
      : normalizeTaxDefaults(
          setup ? { vat_rate: setup.vat_rate, tax_label: setup.tax_label } : null,
        ),
    rounding: own ? tax.overtimeRounding : setup?.overtime_rounding === "exact" ? "exact" : "up",
    pricingRules: own ? rules.pricingRules : ((setup?.pricing_rules as PricingRule[]) ?? []),
    paymentsConfigured: own ? paymentsConfigured : (setup?.payments_configured ?? null),
    calendars: own ? calendars.calendars : setupCalendars,
    defaultCalendarId: own ? calendars.defaultCalendarId : firstDefaultCalendar(setupCalendars),
    calendarsLoading: own ? calendars.loading : setupLoading,
    assignableIds: own
      ? assignable.assignableIds
      : calendarId && setup?.assignable_by_calendar
        ? (setup.assignable_by_calendar[calendarId] ?? null)
        : null,
    members: (own ? members : setupMembers).filter((member) => member.status === "active"),
    membersLoading: own ? membersLoading : setupLoading,
    membersFailed: own && membersFailed,
    self: { userId: self.userId, name: self.name, avatarUrl: self.avatarUrl },
    owner: own ? null : (setup?.owner ?? null),
    refreshCatalogue,
    refreshTax: tax.refresh,
  };
}
