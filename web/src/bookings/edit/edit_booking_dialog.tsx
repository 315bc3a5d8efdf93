// Changing a booking: its session always, and its packages, add-ons, discount, tax, deposit and
// plan while the client has not been given the invoice. A locked booking shows its price and plan
// as they are. A booking of a studio the user works for is changed with that studio's catalogue.
import { useCallback, useEffect, useId, useRef, useState } from "react";
import {
  ApiError,
  invalidateBookingCaches,
  invalidateMoneyDashboard,
  setBookingDetail,
  updateBooking,
  updateTaxSettings,
  type Booking,
} from "../../lib";
import { Button, useDialogKeys, useToast } from "../../ui";
import {
  areSessionDetailsEditable,
  bookingMoneySummary,
  isPricingEditable,
  pricingLockReason,
  type OvertimeRounding,
  type QuoteRuleKind,
} from "../lib";
import { BookingFormFrame, SlotTakenConfirm } from "../form/components/booking_form_frame";
import type { QuickAdd } from "../form/components/catalogue_sections";
import { FormSectionHeader } from "../form/components/form_section_header";
import { SummarySection } from "../form/components/summary_section";
import { useBookingConflicts } from "../form/hooks/use_booking_conflicts";
import { useCreateBookingSources } from "../form/hooks/use_create_booking_sources";
import { useEventTeam } from "../form/hooks/use_event_team";
import { messageOr } from "../form/lib/error_message";
import { formFigures, type FormContext } from "../form/lib/form_model";
import { keepAddOnQuantities, pruneServiceCounts, setAddOnQuantity } from "../form/lib/quantities";
import { EditSessionSection } from "./edit_session_section";
import { EditPricingChoices } from "./edit_pricing_choices";
import {
  acceptSuggestion,
  editEffectiveTitle,
  editFormError,
  editFormFromBooking,
  editUpdateBody,
  isStudioEvent,
  withFollowedEnd,
  type EditFormState,
} from "./edit_state";
import { ExtraDeliverablesBlock } from "./extra_deliverables_block";
import { LockedPlan } from "./locked_plan";
import { LockedPrice } from "./locked_price";
import { QuoteSuggestions } from "./quote_suggestions";
import { useBookingStudio } from "./use_booking_studio";
import { useFreshBooking } from "./use_fresh_booking";

export interface EditBookingDialogProps {
  open: boolean;
  booking: Booking;
  onClose: () => void;
  onSaved: (booking: Booking) => void;
}

const NO_IDS: string[] = [];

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
    const followed = withFollowedEnd(next, sources.services, computed);
    setEndComputed(followed.endComputed);
    return followed.state;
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
    const problem = editFormError(state, { effectiveTitle, pricingEditable, event });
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
    <BookingFormFrame
      titleId={titleId}
      title={pricingEditable ? "Edit booking" : "Edit booking details"}
      hint={
        lockReason ??
        (event
          ? "Change anything about the event — the price updates on the right."
          : "Change anything about the booking — the price updates on the right.")
      }
      panelStyle={{ maxWidth: pricingEditable ? 1000 : 760, height: "min(90vh, 780px)" }}
      onClose={close}
      ready={state !== null && figures !== null}
      bodyTestId="edit-booking-form"
      error={error}
      errorTestId="edit-booking-error"
      saving={saving}
      primary={
        <Button
          disabled={primaryDisabled}
          loading={saving}
          loadingText="Saving…"
          onClick={() => void save()}
        >
          Save changes
        </Button>
      }
      main={
        state &&
        figures && (
          <>
            <EditSessionSection
              state={state}
              update={update}
              event={event}
              pricingEditable={pricingEditable}
              allDay={allDay}
              disabled={saving}
              onStartTime={(eventTime) => change({ eventTime })}
              onEndTime={(eventEndTime) => {
                setEndComputed(false);
                update({ eventEndTime });
              }}
              onRestOfDayCleared={() =>
                setState((s) => (s ? followPackages({ ...s, eventEndTime: "" }, true) : s))
              }
              conflicts={conflicts}
              calendarId={chosenCalendar}
              sources={sources}
              team={team}
              onTeamChange={setTeamIds}
            />
            {pricingEditable && (
              <EditPricingChoices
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
          </>
        )
      }
      aside={
        state &&
        figures && (
          <>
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
          </>
        )
      }
    >
      <SlotTakenConfirm
        message={conflictMessage}
        onClose={() => setConflictMessage(null)}
        confirmLabel="Save anyway"
        confirmingLabel="Saving…"
        saving={saving}
        onConfirm={() => save(true)}
      />
    </BookingFormFrame>
  );
}
