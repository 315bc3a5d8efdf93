// The booking form: details, packages, add-ons and a live summary on one page; saving creates
// the booking, asking first when the slot is already booked or the booking would be empty.
import { useCallback, useEffect, useId, useState } from "react";
import { ApiError, createBooking, type Booking, type Calendar } from "../../../lib";
import { Button, useDialogKeys, useToast } from "../../../ui";
import { writeQuoteRate, type QuoteRuleKind } from "../../lib";
import { BookingFormFrame, SlotTakenConfirm } from "../../form/components/booking_form_frame";
import type { QuickAdd } from "../../form/components/catalogue_sections";
import { FormDetailsFields } from "../../form/components/event_fields";
import { EventTeamFields } from "../../form/components/event_team_fields";
import { FormSectionHeader } from "../../form/components/form_section_header";
import { SummarySection } from "../../form/components/summary_section";
import { useBookingConflicts } from "../../form/hooks/use_booking_conflicts";
import { useCreateBookingSources } from "../../form/hooks/use_create_booking_sources";
import { useDayBusyRanges } from "../../form/hooks/use_day_busy_ranges";
import { useEventTeam } from "../../form/hooks/use_event_team";
import {
  browserStorage,
  removeCreateBookingDraft,
  writeLastDepositPercent,
  writeLastEventLocation,
  type BookingIntent,
} from "../../form/lib/draft";
import { messageOr } from "../../form/lib/error_message";
import {
  formFigures,
  includedHeadcountSum,
  liveDismissedKinds,
  type FormContext,
} from "../../form/lib/form_model";
import { useCreateBookingForm } from "../hooks/use_create_booking_form";
import { useOwnTeamEntry } from "../hooks/use_own_team_entry";
import {
  createBookingRequest,
  createdToast,
  createFormError,
  isEmptyBooking,
  type SaveContext,
} from "../lib/request";
import { CreateCatalogueSections } from "./create_catalogue_sections";
import { EmptyBookingConfirm } from "./empty_booking_confirm";
import { PackageScheduleFields } from "./package_schedule_fields";

export interface CreateBookingDialogProps {
  open: boolean;
  clientId?: string | null;
  clientName?: string | null;
  leadId?: string | null;
  intent?: BookingIntent;
  studioMembershipId?: string | null;
  onCreated: (booking: Booking) => void;
  onClose: () => void;
}

export function CreateBookingDialog({
  open,
  clientId = null,
  clientName = null,
  leadId = null,
  intent = "photography",
  studioMembershipId = null,
  onCreated,
  onClose,
}: CreateBookingDialogProps) {
  const { showToast } = useToast();
  const titleId = useId();
  const event = intent === "studio_event";
  const own = studioMembershipId === null;
  const [calendarChoice, setCalendarChoice] = useState("");
  const sources = useCreateBookingSources(open, intent, studioMembershipId, calendarChoice);
  const form = useCreateBookingForm({ open, intent, clientId, clientName, leadId, sources });
  const { state, update } = form;
  const calendarId = state.calendarId || (event ? (sources.defaultCalendarId ?? "") : "");
  useEffect(() => setCalendarChoice(calendarId), [calendarId]);

  const [error, setError] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);
  const [quickAdd, setQuickAdd] = useState<QuickAdd>(null);
  const [quickSaving, setQuickSaving] = useState(false);
  const [conflictMessage, setConflictMessage] = useState<string | null>(null);
  const [confirmEmpty, setConfirmEmpty] = useState(false);

  const context: FormContext = {
    intent,
    clientName,
    services: sources.services,
    addOns: sources.addOns,
    pricingRules: sources.pricingRules,
    rounding: sources.rounding,
    studioTax: sources.tax,
  };
  const figures = formFigures(state, context);

  // An error belongs to the form as it was saved; editing clears it.
  useEffect(() => setError(null), [state]);

  // A dismissed rule kind that no longer applies is forgotten, so it comes back when it does.
  useEffect(() => {
    const kept = liveDismissedKinds(state.dismissedKinds, figures.basisLines);
    if (kept !== state.dismissedKinds) update({ dismissedKinds: kept });
  }, [state.dismissedKinds, figures.basisLines, update]);

  // Studio events: the team offered, the reasons, and the user's own entry chosen once.
  const setTeamIds = useCallback((teamIds: string[]) => update({ teamIds }), [update]);
  const team = useEventTeam(event, sources, state.teamIds, setTeamIds);
  useOwnTeamEntry({
    open,
    event,
    ready: form.ready,
    sources,
    team,
    teamIds: state.teamIds,
    onTeamIds: setTeamIds,
  });

  const conflicts = useBookingConflicts({
    calendarId: event ? calendarId || null : null,
    eventDate: state.eventDate,
    eventTime: state.eventTime,
    eventEndTime: state.eventEndTime,
    isAllDay: figures.anyAllDay,
    bookingType: "event",
    studioMembershipId,
  });
  useEffect(() => {
    if (!conflicts.warning && state.allowConflict) update({ allowConflict: false });
  }, [conflicts.warning, state.allowConflict, update]);

  // Busy ranges of the chosen calendar's day, shown in the time pickers.
  const busyRanges = useDayBusyRanges(
    event,
    calendarId,
    state.eventDate,
    sources.defaultCalendarId,
  );

  const closeNow = () => {
    setQuickAdd(null);
    setError(null);
    setConflictMessage(null);
    setConfirmEmpty(false);
    onClose();
  };
  // Like Cancel, Escape and a click outside wait for a create on its way: closed, its failure
  // would go unseen.
  const close = () => {
    if (!saving) closeNow();
  };
  const busy = saving || sources.loading || quickAdd !== null || quickSaving;

  const saveContext: SaveContext = {
    ...context,
    clientId,
    leadId,
    studioMembershipId,
    teamRequired: team.required,
    studioWithoutServices: !own && sources.services.length === 0,
  };

  const save = async ({ allowConflict = false, skipEmptyCheck = false } = {}) => {
    const problem = createFormError(state, figures, saveContext);
    if (problem) {
      setError(problem);
      return;
    }
    if (!skipEmptyCheck && isEmptyBooking(state, figures, intent)) {
      setConfirmEmpty(true);
      return;
    }
    setError(null);
    setSaving(true);
    try {
      const answer = await createBooking(
        createBookingRequest({ ...state, calendarId }, figures, saveContext, allowConflict),
      );
      const booking = ((answer as { booking?: Booking }).booking ?? answer) as Booking;
      const local = browserStorage("local");
      if (local) {
        writeLastDepositPercent(local, state.depositPercent);
        if (event) writeLastEventLocation(local, state.location);
      }
      form.finish();
      const session = browserStorage("session");
      if (session) removeCreateBookingDraft(session, form.draftKey);
      setConflictMessage(null);
      setConfirmEmpty(false);
      onCreated(booking);
      showToast(createdToast(figures.quote.invoiceTotal, clientName, sources.paymentsConfigured));
      closeNow();
    } catch (failure) {
      setConfirmEmpty(false);
      if (failure instanceof ApiError && failure.status === 409) {
        setConflictMessage(failure.message);
      } else {
        setConflictMessage(null);
        setError(messageOr(failure, "Failed to create booking"));
      }
    } finally {
      setSaving(false);
    }
  };

  const primaryLabel = saving ? "Creating…" : event ? "Create event" : "Create booking";
  const coveredByDialog = conflictMessage !== null || confirmEmpty;
  useDialogKeys(open && !coveredByDialog && quickAdd === null, close);
  if (!open) return null;

  const setRate = (kind: QuoteRuleKind, rate: number | null) => {
    const local = browserStorage("local");
    if (local) writeQuoteRate(kind, rate, local);
    update({ studioRates: { ...state.studioRates, [kind]: rate } });
  };
  const dismiss = (kind: QuoteRuleKind) =>
    update({ dismissedKinds: [...new Set([...state.dismissedKinds, kind])] });

  const chosenAllDay = figures.anyAllDay;
  const included = includedHeadcountSum(state, sources.services);

  return (
    <BookingFormFrame
      titleId={titleId}
      title={event ? "New studio event" : "New booking"}
      hint={
        event
          ? "When it is, what space it uses and who's working it."
          : "Who it's for, when, and what they're booking — the price updates as you go."
      }
      panelStyle={{ maxWidth: 1000, height: "min(90vh, 820px)" }}
      onClose={close}
      ready={!sources.loading && form.ready}
      mainTestId="create-booking-form"
      asideClassName="overflow-x-hidden overflow-y-auto"
      error={error}
      errorTestId="create-booking-error"
      saving={saving}
      primary={
        <Button disabled={busy} loading={saving} onClick={() => void save()}>
          {primaryLabel}
        </Button>
      }
      main={
        <>
          <section className="flex flex-col gap-3">
            <FormSectionHeader
              step="details"
              title={event ? "Event" : "Details"}
              hint="Title, date and venue."
            />
            <FormDetailsFields state={state} update={update} event={event} disabled={saving} />
            {event && (
              <EventTeamFields
                teamLabel="Assignees"
                calendarId={calendarId}
                onCalendarChange={(id) => update({ calendarId: id })}
                calendars={sources.calendars as Calendar[]}
                calendarsLoading={sources.calendarsLoading}
                teamIds={state.teamIds}
                onTeamChange={setTeamIds}
                team={team}
                required={team.required}
                membersLoading={sources.membersLoading}
                assignableIds={sources.assignableIds}
                disabled={saving}
              />
            )}
          </section>

          <CreateCatalogueSections
            event={event}
            own={own}
            state={state}
            form={form}
            sources={sources}
            figures={figures}
            quickAdd={quickAdd}
            onQuickAdd={setQuickAdd}
            onQuickSaving={setQuickSaving}
            disabled={saving}
          >
            <PackageScheduleFields
              state={state}
              update={update}
              event={event}
              allDay={chosenAllDay}
              includedHeadcount={included}
              onEndTime={form.typeEndTime}
              onRestOfDayCleared={form.clearRestOfDay}
              busyRanges={busyRanges}
              conflicts={conflicts}
              figures={figures}
              onRateChange={setRate}
              onDismiss={dismiss}
              disabled={saving}
            />
          </CreateCatalogueSections>
        </>
      }
      aside={
        <>
          <FormSectionHeader step="pricing" title="Summary" hint="Price, deposit and invoice." />
          <SummarySection
            state={state}
            figures={figures}
            update={update}
            showDiscountAmount={form.showDiscountAmount}
            onShowDiscountAmount={form.setShowDiscountAmount}
            showDepositAmount={form.showDepositAmount}
            onShowDepositAmount={form.setShowDepositAmount}
            studioRate={sources.tax.vat_rate}
            studioLabel={sources.tax.tax_label}
            canSetDefaultTax={own}
            onDefaultTaxSaved={sources.refreshTax}
            paymentsConfigured={sources.paymentsConfigured}
            onDismissKind={dismiss}
            disabled={saving}
          />
        </>
      }
    >
      <SlotTakenConfirm
        message={conflictMessage}
        onClose={() => setConflictMessage(null)}
        confirmLabel="Create anyway"
        confirmingLabel="Creating…"
        saving={saving}
        onConfirm={() => save({ allowConflict: true, skipEmptyCheck: true })}
      />
      <EmptyBookingConfirm
        open={confirmEmpty}
        saving={saving}
        missingDate={!state.eventDate}
        missingLocation={!state.location.trim()}
        onClose={() => setConfirmEmpty(false)}
        onConfirm={() => save({ skipEmptyCheck: true })}
      />
    </BookingFormFrame>
  );
}
