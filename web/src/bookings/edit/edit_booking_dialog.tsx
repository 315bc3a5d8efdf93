// Changing a booking: its session always, and its packages, add-ons, discount, tax, deposit and
// plan while the client has not been given the invoice. A locked booking shows its price and plan
// as they are. A booking of a studio the user works for is changed with that studio's catalogue.
import { useCallback, useEffect, useId, useRef, useState, type ReactNode } from "react";
import {
  ApiError,
  fetchBookingDetail,
  invalidateBookingCaches,
  invalidateMoneyDashboard,
  peekBookingDetail,
  setBookingDetail,
  updateBooking,
  updateTaxSettings,
  type Booking,
  type Calendar,
  type QuoteSuggestion,
} from "../../lib";
import {
  Button,
  CloseIcon,
  ConfirmDialog,
  DialogOverlay,
  IconButton,
  TextField,
  formatAmount,
  useDialogKeys,
  useToast,
} from "../../ui";
import {
  areSessionDetailsEditable,
  bookingMoneySummary,
  isPricingEditable,
  pricingLockReason,
  validateInstallments,
  type OvertimeRounding,
  type QuoteRuleKind,
} from "../lib";
import { BookingDetailsFields, EventTimeFields } from "../form/components/event_fields";
import { EventTeamFields } from "../form/components/event_team_fields";
import { FormSectionHeader } from "../form/components/form_section_header";
import { ConflictWarning } from "../form/components/pricing_rule_lines";
import { AddOnsSection, PackagesSection } from "../form/components/catalogue_sections";
import { SummarySection } from "../form/components/summary_section";
import { useBookingConflicts } from "../form/hooks/use_booking_conflicts";
import { useCreateBookingSources } from "../form/hooks/use_create_booking_sources";
import { useEventTeam } from "../form/hooks/use_event_team";
import { messageOr } from "../form/lib/error_message";
import { chosenServices, formFigures, type FormContext } from "../form/lib/form_model";
import { followEndTime } from "../form/lib/form_rules";
import { keepAddOnQuantities, pruneServiceCounts, setAddOnQuantity } from "../form/lib/quantities";
import { parseVatRate } from "../form/lib/tax_rate";
import {
  editEffectiveTitle,
  editFormFromBooking,
  editUpdateBody,
  isStudioEvent,
  type EditFormState,
} from "./edit_state";
import { ExtraDeliverablesBlock } from "./extra_deliverables_block";
import { LockedPlan } from "./locked_plan";
import { QuoteSuggestions } from "./quote_suggestions";
import { useBookingStudio } from "./use_booking_studio";

export interface EditBookingDialogProps {
  open: boolean;
  booking: Booking;
  onClose: () => void;
  onSaved: (booking: Booking) => void;
}

/** The freshest record: the cached detail at once, then the service's copy. */
function useFreshBooking(open: boolean, booking: Booking): { record: Booking; fresh: boolean } {
  const id = booking._id as string;
  const [record, setRecord] = useState<Booking>(booking);
  const [fresh, setFresh] = useState(false);
  useEffect(() => {
    // Closed, the record of this opening is no longer fresh: the next opening waits for its own.
    if (!open) {
      setFresh(false);
      return;
    }
    setRecord((peekBookingDetail(id) as Booking | undefined) ?? booking);
    setFresh(false);
    let live = true;
    fetchBookingDetail(id)
      .then((answer) => live && setRecord(answer as Booking))
      .catch(() => undefined)
      .finally(() => live && setFresh(true));
    return () => {
      live = false;
    };
    // The record given is read when the dialog opens; later changes come through the cache.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [open, id]);
  return { record, fresh };
}

type QuickAdd = "package" | "addOn" | null;

const NO_IDS: string[] = [];

/** The add-on a suggestion stands for, chosen with the suggested quantity as a rule entry. */
export function acceptSuggestion(
  state: Pick<EditFormState, "addOnIds" | "addOnQuantities">,
  suggestion: QuoteSuggestion,
): Pick<EditFormState, "addOnIds" | "addOnQuantities"> {
  const id = suggestion.addOnId;
  if (!id) return state;
  const entry = {
    addOnId: id,
    quantity: suggestion.quantity ?? 1,
    source: "rule" as const,
    ruleType: suggestion.ruleType,
    ...(suggestion.ruleText ? { ruleText: suggestion.ruleText } : {}),
  };
  return {
    addOnIds: state.addOnIds.includes(id) ? state.addOnIds : [...state.addOnIds, id],
    addOnQuantities: [...state.addOnQuantities.filter((q) => q.addOnId !== id), entry],
  };
}

export function EditBookingDialog({ open, booking, onClose, onSaved }: EditBookingDialogProps) {
  const { showToast } = useToast();
  const titleId = useId();
  const { record, fresh } = useFreshBooking(open, booking);
  const event = isStudioEvent(record);
  const intent = event ? "studio_event" : "photography";
  const studio = useBookingStudio(open, record);
  const own = !studio.forAnotherStudio;
  // A studio the user works for but no longer has a membership of cannot be priced: its
  // booking is never saved with another catalogue.
  const studioMissing = studio.forAnotherStudio && !studio.resolving && !studio.membershipId;
  const [calendarId, setCalendarId] = useState("");
  const sources = useCreateBookingSources(
    open && !studio.resolving && !studioMissing,
    intent,
    studio.membershipId,
    calendarId,
  );
  const ready =
    fresh && !studio.resolving && !studioMissing && !sources.loading && !sources.setupFailed;
  const [state, setState] = useState<EditFormState | null>(null);
  const [endComputed, setEndComputed] = useState(false);
  const [showDiscountAmount, setShowDiscountAmount] = useState(false);
  const [showDepositAmount, setShowDepositAmount] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);
  const [conflictMessage, setConflictMessage] = useState<string | null>(null);
  const [quickAdd, setQuickAdd] = useState<QuickAdd>(null);
  const [quickSaving, setQuickSaving] = useState(false);
  // The rounding chosen in this form; until then the studio's own setting.
  const [roundingChoice, setRoundingChoice] = useState<OvertimeRounding | null>(null);
  const rounding = roundingChoice ?? sources.rounding;
  const filledFrom = useRef<Booking | null>(null);

  useEffect(() => {
    if (studioMissing) showToast("Couldn't load this studio", "error");
  }, [studioMissing, showToast]);

  // Filled from the record once the record and the catalogue are in, and again for a fresher
  // record; a reload of the catalogue (after a quick-add) keeps what the user changed.
  useEffect(() => {
    if (!open) {
      setState(null);
      setQuickAdd(null);
      setRoundingChoice(null);
      filledFrom.current = null;
      return;
    }
    if (!ready || filledFrom.current === record) return;
    filledFrom.current = record;
    const filled = editFormFromBooking(record, sources.services, studio.forAnotherStudio);
    setState(filled);
    setShowDiscountAmount(record.discountAmount != null && Number(record.discountAmount) > 0);
    setShowDepositAmount(false);
    setEndComputed(false);
    setQuickAdd(null);
    setError(null);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [open, ready, record]);

  // Studio events: the calendar (the studio's default until one is chosen), the team working it,
  // and clashes with the calendar's other bookings.
  const chosenCalendar =
    (event && state?.calendarId) || (event ? (sources.defaultCalendarId ?? "") : "");
  useEffect(() => setCalendarId(chosenCalendar), [chosenCalendar]);
  const setTeamIds = useCallback(
    (teamIds: string[]) => setState((current) => (current ? { ...current, teamIds } : current)),
    [],
  );
  const team = useEventTeam(event && state !== null, sources, state?.teamIds ?? NO_IDS, setTeamIds);

  const pricingEditable = isPricingEditable(record);
  const lockReason = pricingLockReason(record);
  const update = (changes: Partial<EditFormState>) =>
    setState((current) => (current ? { ...current, ...changes } : current));

  // No rule lines of its own: the service's suggestions stand for them, and add-on quantities
  // are kept as the booking stores them.
  const context: FormContext = {
    intent,
    clientName: null,
    services: sources.services,
    addOns: sources.addOns,
    pricingRules: [],
    rounding,
    studioTax: sources.tax,
    addOnQuantitiesAsEntered: true,
  };
  const figures = state ? formFigures(state, context) : null;
  const effectiveTitle = state ? editEffectiveTitle(state, record) : "";
  const allDay = Boolean(state?.allDay || figures?.anyAllDay);

  const conflicts = useBookingConflicts({
    calendarId: event && state ? chosenCalendar || null : null,
    eventDate: state?.eventDate ?? "",
    eventTime: allDay ? "" : (state?.eventTime ?? ""),
    eventEndTime: allDay ? "" : (state?.eventEndTime ?? ""),
    isAllDay: allDay,
    bookingType: "event",
    excludeBookingId: record._id as string,
    studioMembershipId: studio.membershipId,
  });
  useEffect(() => {
    if (!conflicts.warning && state?.allowConflict) update({ allowConflict: false });
  }, [conflicts.warning, state?.allowConflict]);

  // The end time follows the start and packages unless the user typed one.
  const followPackages = (next: EditFormState, computed = endComputed) => {
    const chosen = chosenServices(next, sources.services).map((service) => ({
      ...service,
      quantity: next.serviceCounts[service._id],
    }));
    if (next.allDay) return next;
    const end = followEndTime(next.eventTime, chosen, {
      eventEndTime: next.eventEndTime,
      endTimeComputed: computed,
    });
    setEndComputed(end.endTimeComputed);
    return { ...next, eventEndTime: end.eventEndTime };
  };
  const change = (changes: Partial<EditFormState>) =>
    setState((current) => (current ? followPackages({ ...current, ...changes }) : current));

  // Like Cancel, Escape and a click outside wait for a save on its way: closed, its failure
  // would go unseen and the changes with it.
  const close = () => {
    if (saving) return;
    setConflictMessage(null);
    onClose();
  };

  const save = async (allowConflict = false) => {
    if (!state || !figures || saving) return;
    let problem: string | null = null;
    if (!effectiveTitle) problem = "Enter a booking title";
    else if (
      pricingEditable &&
      state.vatRateText !== null &&
      parseVatRate(state.vatRateText) === null
    )
      problem = "Enter a tax rate from 0 to 100";
    else if (pricingEditable && event && state.serviceIds.length === 0)
      problem = "Select a space tier";
    else if (pricingEditable && state.planOn) problem = validateInstallments(state.planRows);
    if (problem) {
      setError(problem);
      return;
    }
    setError(null);
    setSaving(true);
    try {
      const id = record._id as string;
      const body = editUpdateBody({ ...state, calendarId: chosenCalendar }, figures, record, {
        pricingEditable,
        forAnotherStudio: studio.forAnotherStudio,
        allowConflict,
      });
      const answer = await updateBooking(id, body);
      setBookingDetail(id, answer);
      invalidateBookingCaches(id, { retainDetail: true });
      invalidateMoneyDashboard();
      showToast("Booking updated");
      setConflictMessage(null);
      onSaved(answer);
      onClose();
    } catch (failure) {
      if (failure instanceof ApiError && failure.status === 409)
        setConflictMessage(failure.message);
      else setError(messageOr(failure, "Could not update booking"));
    } finally {
      setSaving(false);
    }
  };

  // The own studio's rounding is its setting, saved at once; another studio's is only this form's.
  const changeRounding = async (next: OvertimeRounding) => {
    const previous = roundingChoice;
    setRoundingChoice(next);
    if (!own) return;
    try {
      await updateTaxSettings({ overtime_rounding: next });
      sources.refreshTax();
    } catch (failure) {
      setRoundingChoice(previous);
      showToast(messageOr(failure, "Could not save that preference"), "error");
    }
  };

  useDialogKeys(open && conflictMessage === null && quickAdd === null, close, () => void save());
  if (!open) return null;

  const summary = bookingMoneySummary(record);
  const primaryDisabled =
    saving ||
    quickSaving ||
    !ready ||
    !state ||
    !effectiveTitle ||
    (pricingEditable && event && !state.serviceIds.length);
  const dismiss = (kind: QuoteRuleKind) =>
    update({ dismissedKinds: [...new Set([...(state?.dismissedKinds ?? []), kind])] });

  return (
    <DialogOverlay
      onClose={close}
      labelledBy={titleId}
      panelClassName="w-full"
      panelStyle={{ maxWidth: pricingEditable ? 1000 : 760, height: "min(90vh, 780px)" }}
    >
      <div className="flex items-start gap-3 border-b border-nobra-border px-5 py-4">
        <div className="min-w-0 flex-1">
          <h2 id={titleId} className="text-[15px] font-semibold">
            {pricingEditable ? "Edit booking" : "Edit booking details"}
          </h2>
          <p className="mt-0.5 text-[12px] text-nobra-gray-400">
            {lockReason ??
              (event
                ? "Change anything about the event — the price updates on the right."
                : "Change anything about the booking — the price updates on the right.")}
          </p>
        </div>
        <IconButton size="sm" aria-label="Close" onClick={close}>
          <CloseIcon />
        </IconButton>
      </div>
      {!state || !figures ? (
        <div className="flex flex-1 items-center justify-center text-[13px] text-nobra-gray-400">
          Loading…
        </div>
      ) : (
        <div className="flex min-h-0 flex-1" data-testid="edit-booking-form">
          <div className="flex min-w-0 flex-1 flex-col gap-6 overflow-y-auto px-5 py-4">
            <section className="flex flex-col gap-3">
              <FormSectionHeader step="details" title="Session" hint="Title, date and venue." />
              <BookingDetailsFields
                title={state.title}
                onTitleChange={(title) => update({ title })}
                titleRequired={event}
                eventDate={state.eventDate}
                onEventDateChange={(eventDate) => update({ eventDate })}
                eventEndDate={state.eventEndDate}
                onEventEndDateChange={(eventEndDate) => update({ eventEndDate })}
                allowMultiDay={!event}
                eventLocation={state.location}
                onEventLocationChange={(location) => update({ location })}
                locationFee={pricingEditable ? state.locationFee : undefined}
                onLocationFeeChange={(locationFee) => update({ locationFee })}
                customNote={state.note}
                onCustomNoteChange={(note) => update({ note })}
                reminderOffsets={state.reminders}
                onReminderOffsetsChange={(reminders) => update({ reminders })}
                disabled={saving}
              />
              {allDay ? (
                <p className="text-[12px] text-nobra-gray-400">This booking runs all day.</p>
              ) : (
                <EventTimeFields
                  eventTime={state.eventTime}
                  onEventTimeChange={(eventTime) => change({ eventTime })}
                  eventEndTime={state.eventEndTime}
                  onEventEndTimeChange={(eventEndTime) => {
                    setEndComputed(false);
                    update({ eventEndTime });
                  }}
                  onRestOfDayCleared={() =>
                    setState((s) => (s ? followPackages({ ...s, eventEndTime: "" }, true) : s))
                  }
                  disabled={saving}
                />
              )}
              {event && (
                <>
                  <ConflictWarning
                    warning={conflicts.warning}
                    allowConflict={state.allowConflict}
                    onToggleAllowConflict={() => update({ allowConflict: !state.allowConflict })}
                    loading={conflicts.loading}
                  />
                  <EventTeamFields
                    teamLabel="Assigned to"
                    calendarId={chosenCalendar}
                    onCalendarChange={(id) => update({ calendarId: id })}
                    calendars={sources.calendars as Calendar[]}
                    calendarsLoading={sources.calendarsLoading}
                    teamIds={state.teamIds}
                    onTeamChange={setTeamIds}
                    team={team}
                    required={false}
                    membersLoading={sources.membersLoading}
                    assignableIds={sources.assignableIds}
                    disabled={saving}
                  />
                  <TextField
                    label="People attending (optional)"
                    type="number"
                    min={0}
                    placeholder="How many people"
                    value={state.headcount}
                    onChange={(changeEvent) => update({ headcount: changeEvent.target.value })}
                    disabled={saving}
                  />
                </>
              )}
            </section>
            {pricingEditable && (
              <PricingChoices
                state={state}
                sources={sources}
                figures={figures}
                disabled={saving}
                own={own}
                quickAdd={quickAdd}
                onQuickAdd={setQuickAdd}
                onQuickSaving={setQuickSaving}
                onQuickAdded={(kind, id) => {
                  sources.refreshCatalogue();
                  setQuickAdd(null);
                  if (kind === "package") change({ serviceIds: [...state.serviceIds, id] });
                  else update({ addOnIds: [...state.addOnIds, id] });
                  showToast(kind === "package" ? "Package added" : "Add-on added");
                }}
                suggestions={
                  <QuoteSuggestions
                    bookingId={record._id as string}
                    appliedAddOnIds={state.addOnIds}
                    onAccept={(suggestion) => update(acceptSuggestion(state, suggestion))}
                    rounding={rounding}
                    onRoundingChange={(next) => void changeRounding(next)}
                    pricedWith={sources.rounding}
                    disabled={saving}
                  />
                }
                onServices={(ids) =>
                  change({
                    serviceIds: ids,
                    serviceCounts: pruneServiceCounts(state.serviceCounts, ids),
                  })
                }
                onServiceCount={(id, count) =>
                  change({ serviceCounts: { ...state.serviceCounts, [id]: count } })
                }
                onAddOns={(ids) =>
                  update({
                    addOnIds: ids,
                    addOnQuantities: keepAddOnQuantities(state.addOnQuantities, ids),
                  })
                }
                onAddOnCount={(id, quantity) =>
                  update({ addOnQuantities: setAddOnQuantity(state.addOnQuantities, id, quantity) })
                }
              />
            )}
          </div>
          <aside className="flex w-[380px] shrink-0 flex-col gap-3 overflow-y-auto border-l border-nobra-border px-5 py-4">
            {pricingEditable ? (
              <>
                <FormSectionHeader
                  step="pricing"
                  title="Summary"
                  hint="Price, deposit and invoice."
                />
                <SummarySection
                  state={state}
                  figures={figures}
                  update={update}
                  showDiscountAmount={showDiscountAmount}
                  onShowDiscountAmount={setShowDiscountAmount}
                  showDepositAmount={showDepositAmount}
                  onShowDepositAmount={setShowDepositAmount}
                  studioRate={sources.tax.vat_rate}
                  studioLabel={sources.tax.tax_label}
                  canSetDefaultTax={own}
                  onDefaultTaxSaved={sources.refreshTax}
                  paymentsConfigured={sources.paymentsConfigured}
                  onDismissKind={dismiss}
                  disabled={saving}
                />
              </>
            ) : (
              <>
                <LockedPrice
                  reason={lockReason ?? ""}
                  sessionEditable={areSessionDetailsEditable(record)}
                  summary={summary}
                />
                <LockedPlan booking={record} />
              </>
            )}
            <ExtraDeliverablesBlock booking={record} />
          </aside>
        </div>
      )}
      <div className="flex items-center gap-3 border-t border-nobra-border px-5 py-3">
        <p
          role="alert"
          className="min-w-0 flex-1 text-[12px] text-nobra-red"
          data-testid="edit-booking-error"
        >
          {error}
        </p>
        <Button variant="secondary" disabled={saving} onClick={close}>
          Cancel
        </Button>
        <Button
          disabled={primaryDisabled}
          loading={saving}
          loadingText="Saving…"
          onClick={() => void save()}
        >
          Save changes
        </Button>
      </div>
      <ConfirmDialog
        open={conflictMessage !== null}
        title="That time is already booked"
        description={conflictMessage ?? undefined}
        onClose={() => setConflictMessage(null)}
        confirmLabel="Save anyway"
        confirmingLabel="Saving…"
        confirming={saving}
        onConfirm={() => save(true)}
      />
    </DialogOverlay>
  );
}

function PricingChoices({
  state,
  sources,
  figures,
  disabled,
  own,
  quickAdd,
  onQuickAdd,
  onQuickSaving,
  onQuickAdded,
  suggestions,
  onServices,
  onServiceCount,
  onAddOns,
  onAddOnCount,
}: {
  state: EditFormState;
  sources: ReturnType<typeof useCreateBookingSources>;
  figures: NonNullable<ReturnType<typeof formFigures>>;
  disabled: boolean;
  /** Only the own studio's catalogue takes new items from here. */
  own: boolean;
  quickAdd: QuickAdd;
  onQuickAdd: (kind: QuickAdd) => void;
  onQuickSaving: (saving: boolean) => void;
  onQuickAdded: (kind: "package" | "addOn", id: string) => void;
  suggestions: ReactNode;
  onServices: (ids: string[]) => void;
  onServiceCount: (id: string, count: number) => void;
  onAddOns: (ids: string[]) => void;
  onAddOnCount: (id: string, quantity: number) => void;
}) {
  const priced = (price: number | null | undefined) =>
    (price ?? 0) > 0 ? formatAmount(price ?? 0) : undefined;
  const quickAdding = (kind: "package" | "addOn") => ({
    open: quickAdd === kind,
    allowed: own,
    onOpenChange: (opened: boolean) => onQuickAdd(opened ? kind : null),
    existingNames: [],
    hints: false,
    onSavingChange: onQuickSaving,
    onSaved: (id: string) => onQuickAdded(kind, id),
  });
  return (
    <>
      <PackagesSection
        title="Packages"
        hint="What they're booking."
        choice={{
          options: sources.services.map((s) => ({
            id: s._id,
            name: s.name,
            trailing: priced(s.basePrice),
          })),
          value: state.serviceIds,
          onChange: onServices,
          label: "Packages",
          placeholder: "Select packages…",
          addNewLabel: "Add package",
        }}
        quickAdd={quickAdding("package")}
        empty={
          <div className="flex flex-col items-start gap-2">
            <p className="text-[12px] text-nobra-gray-400">
              No packages on your rate card
              {own ? ". Add a package here or set one up in Rate card first." : "."}
            </p>
            {own && (
              <Button size="sm" variant="secondary" onClick={() => onQuickAdd("package")}>
                Add package
              </Button>
            )}
          </div>
        }
        services={sources.services}
        counts={state.serviceCounts}
        onCountChange={onServiceCount}
        disabled={disabled}
      />
      <AddOnsSection
        lead={suggestions}
        choice={{
          options: sources.addOns.map((a) => ({
            id: a._id,
            name: a.name,
            trailing: priced(a.price),
          })),
          value: state.addOnIds,
          onChange: onAddOns,
          label: "Add-ons",
          placeholder: "Select add-ons…",
          emptyHint: "No add-ons on your rate card yet.",
          addNewLabel: "Add add-on",
        }}
        quickAdd={quickAdding("addOn")}
        addOns={sources.addOns}
        quantities={figures.addOnQuantities}
        onQuantityChange={onAddOnCount}
        disabled={disabled}
      />
    </>
  );
}

function LockedPrice({
  reason,
  sessionEditable,
  summary,
}: {
  reason: string;
  sessionEditable: boolean;
  summary: ReturnType<typeof bookingMoneySummary>;
}) {
  const lines = [...summary.packages, ...summary.addOns, ...summary.extraLineItems];
  return (
    <div className="flex flex-col gap-3" data-testid="edit-booking-locked">
      <p className="text-[12px] text-nobra-gray-400">
        {reason}
        {sessionEditable ? " Session details on the left can still be changed." : ""}
      </p>
      {summary.hasBreakdown && (
        <div className="flex flex-col gap-1.5 rounded-[12px] p-3 ring-1 ring-nobra-border">
          <span className="text-[12px] font-medium text-nobra-gray-300">Invoice</span>
          {lines.map((line, index) => (
            <div key={`${line.name}-${index}`} className="flex justify-between gap-2 text-[12px]">
              <span className="truncate">
                {line.name}
                {line.quantity && line.quantity > 1 ? ` × ${line.quantity}` : ""}
              </span>
              <span className="tabular-nums">{formatAmount(line.price)}</span>
            </div>
          ))}
          <div className="flex justify-between gap-2 border-t border-nobra-border pt-1.5 text-[13px] font-semibold">
            <span>Total</span>
            <span className="tabular-nums">{formatAmount(summary.total)}</span>
          </div>
        </div>
      )}
    </div>
  );
}
