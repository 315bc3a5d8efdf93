// The booking's collections beside the open gallery: switch, start a new one, lift or restore a
// payment lock, and attach or move the collection to a booking.
import { useState, type KeyboardEvent } from "react";
import type { BookingEvent, EventPaymentLock } from "../../../lib";
import { ConfirmDialog, formatMoney, joinClassNames, useToast } from "../../../ui";
import { plural } from "../lib/activity";
import { useBookingEvents, usePaymentLocks } from "../hooks/use_booking_events";
import { LockIcon, UnlockIcon } from "../../../ui";

const STATUS_DOT: Record<string, string> = {
  new: "bg-nobra-pink",
  pending: "bg-nobra-yellow",
  ready: "bg-nobra-primary",
  edited: "bg-nobra-blue",
  delivered: "bg-nobra-delivered",
};

const statusOf = (event: BookingEvent) =>
  String(event.selectionStatus ?? event.selection_status ?? "new");
const fileCountOf = (event: BookingEvent) =>
  Array.isArray(event.files) ? event.files.length : Number(event.total_photos ?? 0);
const nameOf = (event: BookingEvent) => (event.title ?? "").trim() || "Untitled gallery";

export function owedText(lock: EventPaymentLock): string {
  return `Client owes ${formatMoney(lock.outstandingBalance)}`;
}

export function lockTooltip(lock: EventPaymentLock): string {
  return (
    owedText(lock) +
    (lock.override
      ? " — you unlocked this gallery anyway. Click to lock it until paid."
      : " — this gallery is locked until paid. Click to unlock it anyway.")
  );
}

export function PaymentLockToggle({
  lock,
  collectionName,
  onToggle,
  busy,
}: {
  lock: EventPaymentLock;
  collectionName: string;
  onToggle: (override: boolean) => void;
  busy: boolean;
}) {
  if (!lock.eligible && !lock.override) return null;
  const tooltip = lockTooltip(lock);
  const stop = (event: { stopPropagation: () => void }) => event.stopPropagation();
  return (
    <button
      type="button"
      title={tooltip}
      aria-label={`${collectionName}: ${tooltip}`}
      aria-busy={busy || undefined}
      onClick={(event) => {
        stop(event);
        if (!busy) onToggle(!lock.override);
      }}
      onKeyDown={stop}
      className={joinClassNames(
        "flex h-6 w-6 items-center justify-center rounded-md hover:bg-nobra-overlay-hover",
        lock.override ? "text-nobra-gray-400" : "text-nobra-yellow",
      )}
    >
      {lock.override ? (
        <UnlockIcon className="h-3.5 w-3.5" />
      ) : (
        <LockIcon className="h-3.5 w-3.5" />
      )}
    </button>
  );
}

export interface CollectionTabsProps {
  bookingId: string;
  bookingName: string;
  currentSelectionId: string;
  onSelect: (id: string) => void;
  onCreate?: (bookingId: string, bookingName: string) => void;
  refreshTrigger: number;
  isStandaloneBooking: boolean;
  onAttachBooking?: () => void;
  onPaymentLockOverrideChange?: () => void;
}

export function CollectionTabs({
  bookingId,
  bookingName,
  currentSelectionId,
  onSelect,
  onCreate,
  refreshTrigger,
  isStandaloneBooking,
  onAttachBooking,
  onPaymentLockOverrideChange,
}: CollectionTabsProps) {
  const { showToast } = useToast();
  const { events, isLoading, error } = useBookingEvents(bookingId, refreshTrigger);
  const locks = usePaymentLocks(bookingId, events);
  const [unlocking, setUnlocking] = useState<BookingEvent | null>(null);
  const sorted = [...events].sort((a, b) => Number(a.sortOrder ?? 0) - Number(b.sortOrder ?? 0));

  const change = async (event: BookingEvent, override: boolean) => {
    const name = nameOf(event);
    try {
      await locks.setOverride(event._id, override);
      onPaymentLockOverrideChange?.();
      showToast(
        `"${name}"` +
          (override
            ? " unlocked — the client can view it while the balance is unpaid"
            : " re-locked until the balance is paid"),
      );
    } catch (failure) {
      showToast(
        (failure instanceof Error && failure.message) || "Could not change the lock",
        "error",
      );
      throw failure;
    }
  };

  const onRowKey = (event: KeyboardEvent, id: string) => {
    if (event.key === "Enter" || event.key === " ") {
      event.preventDefault();
      if (id !== currentSelectionId) onSelect(id);
    }
  };

  return (
    <nav
      aria-label="Collections"
      className="flex w-[220px] shrink-0 flex-col border-l border-nobra-border px-3 py-4"
      data-testid="collection-tabs"
    >
      <h3 className="px-2 text-[11px] font-semibold tracking-wide text-nobra-gray-400 uppercase">
        Collections
      </h3>
      <ul className="mt-2 flex min-h-0 flex-1 flex-col gap-0.5 overflow-y-auto">
        {isLoading && events.length === 0
          ? [0, 1, 2].map((i) => (
              <li key={i} className="mx-2 my-1.5 h-7 animate-pulse rounded-md bg-nobra-overlay" />
            ))
          : null}
        {!isLoading && events.length === 0 && (
          <li className="px-2 py-2 text-[12px] text-nobra-gray-400">
            {error ?? "No collections yet"}
          </li>
        )}
        {sorted.map((event) => {
          const current = event._id === currentSelectionId;
          const lock = locks.lockFor(event._id);
          return (
            <li key={event._id}>
              <div
                role="button"
                tabIndex={0}
                aria-current={current || undefined}
                onClick={() => !current && onSelect(event._id)}
                onKeyDown={(e) => onRowKey(e, event._id)}
                className={joinClassNames(
                  "flex cursor-pointer items-center gap-2 rounded-[8px] px-2 py-1.5 hover:bg-nobra-overlay-hover",
                  current && "bg-nobra-overlay",
                )}
              >
                <span
                  className={joinClassNames(
                    "h-2 w-2 shrink-0 rounded-full",
                    STATUS_DOT[statusOf(event)] ?? STATUS_DOT.new,
                  )}
                />
                <span className="min-w-0 flex-1">
                  <span
                    className={joinClassNames(
                      "block truncate text-[12px]",
                      current ? "font-semibold" : "text-nobra-gray-300",
                    )}
                  >
                    {nameOf(event)}
                  </span>
                  <span className="block text-[11px] text-nobra-gray-400">
                    {plural(fileCountOf(event), "photo", "photos")}
                  </span>
                </span>
                <PaymentLockToggle
                  lock={lock}
                  collectionName={nameOf(event)}
                  busy={locks.pendingId === event._id}
                  onToggle={(override) => {
                    if (override) setUnlocking(event);
                    else void change(event, false).catch(() => undefined);
                  }}
                />
              </div>
            </li>
          );
        })}
      </ul>
      <div className="mt-2 flex flex-col gap-1 border-t border-nobra-border pt-2">
        {onCreate && (
          <button
            type="button"
            className="rounded-[8px] px-2 py-1.5 text-left text-[12px] font-medium text-nobra-primary hover:bg-nobra-overlay-hover"
            onClick={() => onCreate(bookingId, bookingName)}
          >
            + New Collection
          </button>
        )}
        {onAttachBooking && (
          <button
            type="button"
            className="rounded-[8px] px-2 py-1.5 text-left text-[12px] text-nobra-gray-300 hover:bg-nobra-overlay-hover"
            onClick={onAttachBooking}
          >
            {isStandaloneBooking ? "Attach booking" : "Change booking"}
          </button>
        )}
      </div>
      <ConfirmDialog
        open={unlocking !== null}
        title="Unlock this collection?"
        description={
          unlocking
            ? `${owedText(locks.lockFor(unlocking._id))}. "${nameOf(unlocking)}" will be viewable and downloadable by the client even though the invoice isn't fully paid. The invoice stays unpaid — this only lifts the gallery lock. You can re-lock it at any time.`
            : undefined
        }
        confirmLabel="Unlock"
        confirmingLabel="Unlocking…"
        confirming={unlocking !== null && locks.pendingId === unlocking._id}
        confirmVariant="primary"
        onClose={() => setUnlocking(null)}
        onConfirm={async () => {
          if (!unlocking) return;
          try {
            await change(unlocking, true);
            setUnlocking(null);
          } catch {
            // The toast said why; the dialog stays.
          }
        }}
        widthClass="w-[380px]"
      />
    </nav>
  );
}
