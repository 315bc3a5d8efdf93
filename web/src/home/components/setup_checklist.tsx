// What is left to set up a new studio: five steps with their completion, a progress bar, and a
// cross that hides the card for good on this installation.
import { useEffect, useState, type ReactNode } from "react";
import { getPaymentSettings, storeGet, storeSet } from "../../lib";
import { useClients, useServices } from "../../bookings";
import { CloseIcon, joinClassNames } from "../../ui";
import {
  BookingChecklistIllustration,
  ClientChecklistIllustration,
  GalleryChecklistIllustration,
  PaymentsChecklistIllustration,
  RateCardChecklistIllustration,
  StepCheck,
} from "../../onboarding";
import {
  checklistItems,
  CHECKLIST_DISMISSED_KEY,
  checklistProgress,
  type ChecklistItem,
} from "../lib/checklist";

const ILLUSTRATIONS: Record<ChecklistItem["key"], ReactNode> = {
  rate_card: <RateCardChecklistIllustration />,
  client: <ClientChecklistIllustration />,
  booking: <BookingChecklistIllustration />,
  gallery: <GalleryChecklistIllustration />,
  payments: <PaymentsChecklistIllustration />,
};

export interface SetupChecklistProps {
  ownedBookingCount: number;
  deliveredGalleryCount: number;
  /** While set-up is forced the checklist always shows and dismissing it is not stored. */
  onboardingForced?: boolean;
}

// What the store said, kept for this run: a return to Home draws the page complete at once
// instead of adding the card a moment later.
let knownDismissed: boolean | null = null;

function useDismissed(forced: boolean): [boolean | null, () => void] {
  const [dismissed, setDismissed] = useState<boolean | null>(forced ? false : knownDismissed);
  useEffect(() => {
    if (forced) return;
    let live = true;
    storeGet(CHECKLIST_DISMISSED_KEY).then(
      (value) => {
        knownDismissed = value === true;
        if (live) setDismissed(knownDismissed);
      },
      () => live && setDismissed(false),
    );
    return () => {
      live = false;
    };
  }, [forced]);
  const dismiss = () => {
    setDismissed(true);
    if (forced) return;
    knownDismissed = true;
    void storeSet(CHECKLIST_DISMISSED_KEY, true).catch(() => undefined);
  };
  return [dismissed, dismiss];
}

function usePaymentsConfigured(): boolean {
  const [configured, setConfigured] = useState(false);
  useEffect(() => {
    let live = true;
    getPaymentSettings().then(
      (settings) => live && setConfigured(settings?.configured === true),
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, []);
  return configured;
}

export function SetupChecklist({
  ownedBookingCount,
  deliveredGalleryCount,
  onboardingForced = false,
}: SetupChecklistProps) {
  const [dismissed, dismiss] = useDismissed(onboardingForced);
  if (dismissed !== false) return null;
  return (
    <ChecklistCard
      ownedBookingCount={ownedBookingCount}
      deliveredGalleryCount={deliveredGalleryCount}
      onDismiss={dismiss}
    />
  );
}

// Asks the service for the studio's services, clients and payments only while it shows.
function ChecklistCard({
  ownedBookingCount,
  deliveredGalleryCount,
  onDismiss,
}: {
  ownedBookingCount: number;
  deliveredGalleryCount: number;
  onDismiss: () => void;
}) {
  const { services } = useServices();
  const { clients } = useClients();
  const paymentsConfigured = usePaymentsConfigured();
  const items = checklistItems({
    serviceCount: services.length,
    clientCount: clients.length,
    ownedBookingCount,
    deliveredGalleryCount,
    paymentsConfigured,
  });
  const progress = checklistProgress(items);
  return (
    <section
      data-testid="setup-checklist"
      className="flex flex-col gap-3 rounded-card bg-nobra-card p-5 ring-1 ring-nobra-border"
    >
      <div className="flex items-start gap-3">
        <div className="flex flex-1 flex-col gap-0.5">
          <h2 className="text-[15px] font-semibold text-nobra-fg">{progress.title}</h2>
          <span className="text-[12px] text-nobra-gray-400">
            {progress.done} of {progress.total} complete
          </span>
        </div>
        <button
          type="button"
          aria-label="Dismiss setup checklist"
          onClick={onDismiss}
          className="rounded-button p-1.5 text-nobra-gray-400 hover:bg-nobra-overlay-hover hover:text-nobra-fg"
        >
          <CloseIcon className="h-4 w-4" />
        </button>
      </div>
      <div
        className="h-1.5 overflow-hidden rounded-full bg-nobra-surface-3"
        role="progressbar"
        aria-valuenow={progress.percent}
        aria-valuemin={0}
        aria-valuemax={100}
      >
        <div
          className="h-full rounded-full bg-nobra-primary"
          style={{ width: `${progress.percent}%` }}
        />
      </div>
      <ul className="grid grid-cols-2 gap-2 xl:grid-cols-3">
        {items.map((item) => (
          <li
            key={item.key}
            data-complete={item.complete}
            className="flex items-center gap-3 rounded-[12px] bg-nobra-overlay px-3 py-2.5"
          >
            {ILLUSTRATIONS[item.key]}
            <span
              className={joinClassNames(
                "flex-1 text-[13px]",
                item.complete ? "text-nobra-gray-400 line-through" : "text-nobra-fg",
              )}
            >
              {item.label}
            </span>
            <StepCheck done={item.complete} />
          </li>
        ))}
      </ul>
    </section>
  );
}
