// The create form's state: how it starts (a lead's suggestion, a resumed draft or afresh), how
// its fields follow one another, and the draft written while it is open.
import { useCallback, useEffect, useRef, useState } from "react";
import { getLeadBookingSuggestion } from "../../../lib";
import { useToast } from "../../../ui";
import { readQuoteRate } from "../../lib";
import {
  createBookingDraftKey,
  readCreateBookingDraft,
  readLastDepositPercent,
  readLastEventLocation,
  writeCreateBookingDraft,
  type BookingIntent,
  browserStorage,
} from "../../form/lib/draft";
import { chosenServices, type CreateFormState } from "../../form/lib/form_model";
import {
  draftOf,
  emptyFormState,
  followEndTime,
  followHeadcount,
  freshStart,
  startFromDraft,
  startFromSuggestion,
  type FormStart,
  type StartInput,
} from "../../form/lib/form_rules";
import {
  keepAddOnQuantities,
  pruneServiceCounts,
  setAddOnQuantity,
} from "../../form/lib/quantities";
import type { CreateBookingSources } from "../../form/hooks/use_create_booking_sources";

export interface CreateBookingFormOptions {
  open: boolean;
  intent: BookingIntent;
  clientId: string | null;
  clientName: string | null;
  leadId: string | null;
  sources: CreateBookingSources;
}

export function useCreateBookingForm(options: CreateBookingFormOptions) {
  const { open, intent, clientId, clientName, leadId, sources } = options;
  const { showToast } = useToast();
  const [state, setState] = useState<CreateFormState>(emptyFormState);
  const [showDiscountAmount, setShowDiscountAmount] = useState(true);
  const [showDepositAmount, setShowDepositAmount] = useState(true);
  const [endTimeComputed, setEndTimeComputed] = useState(false);
  const [ready, setReady] = useState(false);
  const step = useRef(1);
  const draftKey = createBookingDraftKey(intent, clientId);

  const update = useCallback((changes: Partial<CreateFormState>) => {
    setState((current) => ({ ...current, ...changes }));
  }, []);

  // Initialisation, once per opening, after the catalogue has loaded.
  const starting = useRef(false);
  useEffect(() => {
    if (!open) {
      starting.current = false;
      setReady(false);
      return;
    }
    if (starting.current || sources.loading) return;
    starting.current = true;
    const local = browserStorage("local");
    const input: StartInput = {
      intent,
      clientName,
      activeServices: sources.services,
      addOnIds: new Set(sources.addOns.map((addOn) => addOn._id)),
      lastDepositPercent: local ? readLastDepositPercent(local) : 100,
      lastEventLocation: local ? readLastEventLocation(local) : "",
    };
    const apply = (start: FormStart) => {
      setState({ ...start.state, studioRates: readRates() });
      setShowDiscountAmount(start.showDiscountAmount);
      setShowDepositAmount(start.showDepositAmount);
      setEndTimeComputed(false);
      step.current = start.step;
      if (start.resumed) showToast("Resumed your unsaved draft for this booking");
      setReady(true);
    };
    const fromDraftOrFresh = () => {
      const session = browserStorage("session");
      const draft = session ? readCreateBookingDraft(session, draftKey) : null;
      apply(draft ? startFromDraft(draft, input) : freshStart(input));
    };
    if (!leadId) {
      fromDraftOrFresh();
      return;
    }
    let live = true;
    getLeadBookingSuggestion(leadId)
      .then((suggestion) => {
        if (!live) return;
        if (suggestion) apply(startFromSuggestion(suggestion, input));
        else fromDraftOrFresh();
      })
      .catch(() => live && fromDraftOrFresh());
    return () => {
      live = false;
    };
    // Runs when the dialog opens and once the catalogue is in; later changes do not restart it.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [open, sources.loading]);

  // The whole draft is written again whenever it changes, once the form has started.
  useEffect(() => {
    if (!open || !ready) return;
    const session = browserStorage("session");
    if (session) writeCreateBookingDraft(session, draftKey, draftOf(state, intent, step.current));
  }, [open, ready, state, intent, draftKey]);

  // The end time follows the start and the packages unless the user typed one.
  const { eventTime, serviceIds, serviceCounts } = state;
  useEffect(() => {
    if (!ready) return;
    const chosen = chosenServices({ serviceIds } as CreateFormState, sources.services).map(
      (service) => ({ ...service, quantity: serviceCounts[service._id] }),
    );
    const next = followEndTime(eventTime, chosen, {
      eventEndTime: state.eventEndTime,
      endTimeComputed,
    });
    if (next.endTimeComputed !== endTimeComputed) setEndTimeComputed(next.endTimeComputed);
    if (next.eventEndTime !== state.eventEndTime) update({ eventEndTime: next.eventEndTime });
    // The end time and its mark are read, not followed: typing an end time must not recompute it.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [ready, eventTime, serviceIds, serviceCounts, sources.services]);

  const chooseServices = (ids: string[]) =>
    setState((current) => ({
      ...current,
      serviceIds: ids,
      serviceCounts: pruneServiceCounts(current.serviceCounts, ids),
      headcount: followHeadcount(current.serviceIds, ids, current.headcount, sources.services),
    }));
  const setServiceCount = (id: string, count: number) =>
    setState((current) => ({
      ...current,
      serviceCounts: { ...current.serviceCounts, [id]: count },
    }));
  const chooseAddOns = (ids: string[]) =>
    setState((current) => ({
      ...current,
      addOnIds: ids,
      addOnQuantities: keepAddOnQuantities(current.addOnQuantities, ids),
    }));
  const setAddOnCount = (id: string, quantity: number) =>
    setState((current) => ({
      ...current,
      addOnQuantities: setAddOnQuantity(current.addOnQuantities, id, quantity),
    }));
  const typeEndTime = (time: string) => {
    setEndTimeComputed(false);
    update({ eventEndTime: time });
  };
  const clearRestOfDay = () => {
    const chosen = chosenServices(state, sources.services).map((service) => ({
      ...service,
      quantity: state.serviceCounts[service._id],
    }));
    const next = followEndTime(state.eventTime, chosen, {
      eventEndTime: "",
      endTimeComputed: true,
    });
    setEndTimeComputed(next.eventEndTime !== "");
    update({ eventEndTime: next.eventEndTime });
  };

  /** After the booking is made: nothing more is drafted until the next opening. */
  const finish = () => setReady(false);

  return {
    state,
    update,
    ready,
    finish,
    draftKey,
    showDiscountAmount,
    setShowDiscountAmount,
    showDepositAmount,
    setShowDepositAmount,
    chooseServices,
    setServiceCount,
    chooseAddOns,
    setAddOnCount,
    typeEndTime,
    clearRestOfDay,
  };
}

function readRates() {
  const local = browserStorage("local");
  if (!local) return {};
  return {
    overtime: readQuoteRate("overtime", local),
    extra_person: readQuoteRate("extra_person", local),
  };
}
