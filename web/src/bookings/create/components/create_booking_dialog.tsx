// The booking form: details, packages, add-ons and a live summary on one page; saving creates
// the booking, asking first when the slot is already booked or the booking would be empty.
import { useCallback, useEffect, useId, useState } from "react";
import {
  ApiError,
  createBooking,
  fetchBookingsCalendar,
  type Booking,
  type Calendar,
} from "../../../lib";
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
  type BusyRange,
} from "../../../ui";
import {
  dayScheduleBlocks,
  formatDuration,
  writeQuoteRate,
  type BookingCalendarMonth,
  type QuoteRuleKind,
} from "../../lib";
import { useBookingConflicts } from "../../form/hooks/use_booking_conflicts";
import { useEventTeam } from "../../form/hooks/use_event_team";
import { useCreateBookingForm } from "../hooks/use_create_booking_form";
import { useCreateBookingSources } from "../../form/hooks/use_create_booking_sources";
import {
  removeCreateBookingDraft,
  writeLastDepositPercent,
  writeLastEventLocation,
  type BookingIntent,
} from "../../form/lib/draft";
import { messageOr } from "../../form/lib/error_message";
import { formFigures, liveDismissedKinds, type FormContext } from "../../form/lib/form_model";
import {
  createBookingRequest,
  createFormError,
  isEmptyBooking,
  type SaveContext,
} from "../lib/request";
import { ownEntryId } from "../../form/lib/team";
import { BookingDetailsFields, EventTimeFields } from "../../form/components/event_fields";
import { FormSectionHeader } from "../../form/components/form_section_header";
import { ConflictWarning, PricingRuleLines } from "../../form/components/pricing_rule_lines";
import { AddOnsSection, PackagesSection } from "../../form/components/catalogue_sections";
import { SummarySection } from "../../form/components/summary_section";
import { EventTeamFields } from "../../form/components/event_team_fields";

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

const storage = (kind: "local" | "session"): Storage | null => {
  try {
    return kind === "local" ? window.localStorage : window.sessionStorage;
  } catch {
    return null;
  }
};

function serviceMeta(
  service: {
    isAllDay?: boolean | null;
    durationMinutes?: number | null;
    description?: string | null;
  },
  event: boolean,
): string | undefined {
  if (service.isAllDay === true) return "All day";
  if (service.durationMinutes && service.durationMinutes > 0)
    return formatDuration(service.durationMinutes);
  if (event) return "No duration set yet";
  return service.description?.trim() || undefined;
}

type QuickAdd = "package" | "addOn" | null;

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
  const [busyRanges, setBusyRanges] = useState<BusyRange[]>([]);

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
  const options = team.options;
  const [ownEntryAdded, setOwnEntryAdded] = useState(false);
  useEffect(() => {
    if (!open) setOwnEntryAdded(false);
  }, [open]);
  useEffect(() => {
    if (
      !event ||
      !form.ready ||
      ownEntryAdded ||
      sources.membersLoading ||
      sources.self.userId === null
    )
      return;
    setOwnEntryAdded(true);
    const own = ownEntryId(options, team.input);
    if (own && !state.teamIds.includes(own)) update({ teamIds: [...state.teamIds, own] });
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [event, form.ready, ownEntryAdded, sources.membersLoading, sources.self.userId, options]);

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
  useEffect(() => {
    if (!event || !calendarId || !state.eventDate) {
      setBusyRanges([]);
      return;
    }
    let live = true;
    fetchBookingsCalendar(state.eventDate.slice(0, 7))
      .then(
        (month) =>
          live &&
          setBusyRanges(
            dayScheduleBlocks(
              month as BookingCalendarMonth,
              calendarId,
              state.eventDate,
              sources.defaultCalendarId,
            ),
          ),
      )
      .catch(() => live && setBusyRanges([]));
    return () => {
      live = false;
    };
  }, [event, calendarId, state.eventDate, sources.defaultCalendarId]);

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

  const createToast = (total: number) => {
    const name = clientName?.trim();
    if (total > 0 && sources.paymentsConfigured === false) {
      return "Booking created — set up payments before sharing the invoice";
    }
    if (total > 0) {
      return name
        ? `Booking created for ${name} — invoice stays private until you share the invoice`
        : "Booking created — invoice stays private until you share the invoice";
    }
    return name ? `Booking created for ${name}` : "Booking created";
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
      const local = storage("local");
      if (local) {
        writeLastDepositPercent(local, state.depositPercent);
        if (event) writeLastEventLocation(local, state.location);
      }
      form.finish();
      const session = storage("session");
      if (session) removeCreateBookingDraft(session, form.draftKey);
      setConflictMessage(null);
      setConfirmEmpty(false);
      onCreated(booking);
      showToast(createToast(figures.quote.invoiceTotal));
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
    const local = storage("local");
    if (local) writeQuoteRate(kind, rate, local);
    update({ studioRates: { ...state.studioRates, [kind]: rate } });
  };
  const dismiss = (kind: QuoteRuleKind) =>
    update({ dismissedKinds: [...new Set([...state.dismissedKinds, kind])] });

  const serviceOptions = sources.services.map((service) => ({
    id: service._id,
    name: service.name,
    meta: serviceMeta(service, event),
    trailing: (service.basePrice ?? 0) > 0 ? formatAmount(service.basePrice ?? 0) : undefined,
  }));
  const addOnOptions = sources.addOns.map((addOn) => ({
    id: addOn._id,
    name: addOn.name,
    trailing: (addOn.price ?? 0) > 0 ? formatAmount(addOn.price ?? 0) : undefined,
  }));
  const chosenAllDay = figures.anyAllDay;
  const included = sources.services
    .filter((service) => state.serviceIds.includes(service._id))
    .reduce((sum, service) => sum + (service.includedHeadcount ?? 0), 0);

  return (
    <DialogOverlay
      onClose={close}
      labelledBy={titleId}
      panelClassName="w-full"
      panelStyle={{ maxWidth: 1000, height: "min(90vh, 820px)" }}
    >
      <div className="flex items-start gap-3 border-b border-nobra-border px-5 py-4">
        <div className="min-w-0 flex-1">
          <h2 id={titleId} className="text-[15px] font-semibold">
            {event ? "New studio event" : "New booking"}
          </h2>
          <p className="mt-0.5 text-[12px] text-nobra-gray-400">
            {event
              ? "When it is, what space it uses and who's working it."
              : "Who it's for, when, and what they're booking — the price updates as you go."}
          </p>
        </div>
        <IconButton size="sm" aria-label="Close" onClick={close}>
          <CloseIcon />
        </IconButton>
      </div>
      {sources.loading || !form.ready ? (
        <div className="flex flex-1 items-center justify-center text-[13px] text-nobra-gray-400">
          Loading…
        </div>
      ) : (
        <div className="flex min-h-0 flex-1">
          <div
            className="flex min-w-0 flex-1 flex-col gap-6 overflow-y-auto px-5 py-4"
            data-testid="create-booking-form"
          >
            <section className="flex flex-col gap-3">
              <FormSectionHeader
                step="details"
                title={event ? "Event" : "Details"}
                hint="Title, date and venue."
              />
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
                customNote={state.note}
                onCustomNoteChange={(note) => update({ note })}
                reminderOffsets={state.reminders}
                onReminderOffsetsChange={(reminders) => update({ reminders })}
                disabled={saving}
              />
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

            <PackagesSection
              title={event ? "Space" : "Packages"}
              hint={event ? "Which space tier it uses." : "What they're booking."}
              choice={{
                options: serviceOptions,
                value: state.serviceIds,
                onChange: form.chooseServices,
                label: event ? "Space tiers" : "Packages",
                caption: (
                  <>
                    {event ? "Space tiers" : "Packages"}
                    {event && <span className="text-nobra-red"> *</span>}
                  </>
                ),
                placeholder: event ? "Select space tiers…" : "Select packages…",
                addNewLabel: event ? "Add space tier" : "Add package",
              }}
              quickAdd={{
                open: quickAdd === "package",
                allowed: own,
                onOpenChange: (opened) => setQuickAdd(opened ? "package" : null),
                existingNames: sources.services.map((service) => service.name),
                onSavingChange: setQuickSaving,
                onSaved: (id) => {
                  sources.refreshCatalogue();
                  form.chooseServices(event ? [id] : [...state.serviceIds, id]);
                  setQuickAdd(null);
                  showToast(event ? "Space tier added" : "Package added");
                },
              }}
              empty={
                <EmptyCard
                  title={own ? "Add your first package" : "No packages on this studio yet"}
                  text={
                    own
                      ? "Name it, set a price, then continue with this booking."
                      : "You can still add the event. The studio owner adds packages from their catalog."
                  }
                  action={own ? "Add package" : undefined}
                  onAction={() => setQuickAdd("package")}
                />
              }
              services={sources.services}
              counts={state.serviceCounts}
              onCountChange={form.setServiceCount}
              disabled={saving}
            >
              {state.serviceIds.length > 0 && !chosenAllDay && (
                <EventTimeFields
                  eventTime={state.eventTime}
                  onEventTimeChange={(eventTime) => update({ eventTime })}
                  eventEndTime={state.eventEndTime}
                  onEventEndTimeChange={form.typeEndTime}
                  onRestOfDayCleared={form.clearRestOfDay}
                  required={event}
                  sourceLabel={event ? "space tier" : "packages"}
                  busyRanges={busyRanges}
                  disabled={saving}
                />
              )}
              {event && (
                <ConflictWarning
                  warning={conflicts.warning}
                  allowConflict={state.allowConflict}
                  onToggleAllowConflict={() => update({ allowConflict: !state.allowConflict })}
                  loading={conflicts.loading}
                />
              )}
              {chosenAllDay && (
                <p className="text-[12px] text-nobra-gray-400">
                  {event
                    ? "These tiers run all day, so they block the whole day on the timesheet."
                    : "This package runs all day, so there's no start or end time to set."}
                </p>
              )}
              {event && state.serviceIds.length > 0 && Number(state.headcount) > 0 && (
                <TextField
                  label="People attending (optional)"
                  type="number"
                  min={Math.max(1, included)}
                  placeholder={included > 0 ? `${included} included` : "How many people"}
                  value={state.headcount}
                  onChange={(changeEvent) => update({ headcount: changeEvent.target.value })}
                />
              )}
              <PricingRuleLines
                lines={figures.pricedLines}
                unpriced={figures.unpricedLines}
                studioRates={state.studioRates}
                onRateChange={setRate}
                onDismiss={dismiss}
                disabled={saving}
              />
            </PackagesSection>

            <AddOnsSection
              choice={{
                options: addOnOptions,
                value: state.addOnIds,
                onChange: form.chooseAddOns,
                label: "Add-ons",
                caption: (
                  <>
                    Add-Ons <span className="font-normal text-nobra-gray-500">(Optional)</span>
                  </>
                ),
                placeholder: "Select add-ons…",
                addNewLabel: "Add add-on",
              }}
              quickAdd={{
                open: quickAdd === "addOn",
                allowed: own,
                onOpenChange: (opened) => setQuickAdd(opened ? "addOn" : null),
                existingNames: sources.addOns.map((addOn) => addOn.name),
                onSavingChange: setQuickSaving,
                onSaved: (id) => {
                  sources.refreshCatalogue();
                  form.chooseAddOns([...state.addOnIds, id]);
                  setQuickAdd(null);
                  showToast("Add-on added");
                },
              }}
              empty={
                <EmptyCard
                  title="Add an add-on"
                  text="Optional extras like extra hours or prints."
                  action={own ? "Add add-on" : undefined}
                  onAction={() => setQuickAdd("addOn")}
                />
              }
              addOns={sources.addOns}
              quantities={figures.addOnQuantities}
              onQuantityChange={form.setAddOnCount}
              disabled={saving}
            />
          </div>
          <aside className="flex w-[380px] shrink-0 flex-col gap-3 overflow-x-hidden overflow-y-auto border-l border-nobra-border px-5 py-4">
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
          </aside>
        </div>
      )}
      <div className="flex items-center gap-3 border-t border-nobra-border px-5 py-3">
        <p
          role="alert"
          className="min-w-0 flex-1 text-[12px] text-nobra-red"
          data-testid="create-booking-error"
        >
          {error}
        </p>
        <Button variant="secondary" disabled={saving} onClick={close}>
          Cancel
        </Button>
        <Button disabled={busy} loading={saving} onClick={() => void save()}>
          {primaryLabel}
        </Button>
      </div>
      <ConfirmDialog
        open={conflictMessage !== null}
        title="That time is already booked"
        description={conflictMessage ?? undefined}
        onClose={() => setConflictMessage(null)}
        confirmLabel="Create anyway"
        confirmingLabel="Creating…"
        confirming={saving}
        onConfirm={() => save({ allowConflict: true, skipEmptyCheck: true })}
      />
      <ConfirmDialog
        open={confirmEmpty}
        title="Create this booking with just a title?"
        onClose={() => setConfirmEmpty(false)}
        cancelLabel="Go back"
        confirmLabel="Create anyway"
        confirmingLabel="Creating…"
        confirming={saving}
        onConfirm={() => save({ skipEmptyCheck: true })}
        widthClass="w-[360px]"
      >
        <div className="flex flex-col gap-2 text-[12px] text-nobra-gray-300">
          <p>This booking doesn't have:</p>
          <ul className="list-disc pl-5">
            <li>No packages or add-ons</li>
            <li>No price, so the invoice will be {formatAmount(0)}</li>
            {!state.eventDate && <li>No date</li>}
            {!state.location.trim() && <li>No location</li>}
          </ul>
          <p>You can add these later from the booking.</p>
        </div>
      </ConfirmDialog>
    </DialogOverlay>
  );
}

function EmptyCard({
  title,
  text,
  action,
  onAction,
}: {
  title: string;
  text: string;
  action?: string;
  onAction: () => void;
}) {
  return (
    <div className="flex flex-col items-start gap-2 rounded-[12px] border border-dashed border-nobra-border p-4">
      <p className="text-[13px] font-medium text-nobra-fg">{title}</p>
      <p className="text-[12px] text-nobra-gray-400">{text}</p>
      {action && (
        <Button size="sm" variant="secondary" onClick={onAction}>
          {action}
        </Button>
      )}
    </div>
  );
}
