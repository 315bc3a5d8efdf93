// The frame the new-booking and edit-booking dialogs share: a header with the title, its hint and
// a close button; "Loading…" until the form is ready, then the form beside its summary; and a
// footer with the save error, Cancel and the dialog's own save button.
import type { CSSProperties, ReactNode } from "react";
import { Button, CloseIcon, ConfirmDialog, DialogOverlay, IconButton } from "../../../ui";

export interface BookingFormFrameProps {
  titleId: string;
  title: string;
  hint: ReactNode;
  panelStyle: CSSProperties;
  onClose: () => void;
  /** Until the form is ready it shows "Loading…". */
  ready: boolean;
  /** The form's sections, in the scrolling main column. */
  main: ReactNode;
  /** The summary column on the right. */
  aside: ReactNode;
  asideClassName?: string;
  /** Named on the form's whole body, or on its main column only. */
  bodyTestId?: string;
  mainTestId?: string;
  error: string | null;
  errorTestId: string;
  /** Cancel waits for a save on its way. */
  saving: boolean;
  /** The save button. */
  primary: ReactNode;
  /** Dialogs over the form, e.g. a confirmation. */
  children?: ReactNode;
}

export function BookingFormFrame({
  titleId,
  title,
  hint,
  panelStyle,
  onClose,
  ready,
  main,
  aside,
  asideClassName = "overflow-y-auto",
  bodyTestId,
  mainTestId,
  error,
  errorTestId,
  saving,
  primary,
  children,
}: BookingFormFrameProps) {
  return (
    <DialogOverlay
      onClose={onClose}
      labelledBy={titleId}
      panelClassName="w-full"
      panelStyle={panelStyle}
    >
      <div className="flex items-start gap-3 border-b border-nobra-border px-5 py-4">
        <div className="min-w-0 flex-1">
          <h2 id={titleId} className="text-[15px] font-semibold">
            {title}
          </h2>
          <p className="mt-0.5 text-[12px] text-nobra-gray-400">{hint}</p>
        </div>
        <IconButton size="sm" aria-label="Close" onClick={onClose}>
          <CloseIcon />
        </IconButton>
      </div>
      {!ready ? (
        <div className="flex flex-1 items-center justify-center text-[13px] text-nobra-gray-400">
          Loading…
        </div>
      ) : (
        <div className="flex min-h-0 flex-1" data-testid={bodyTestId}>
          <div
            className="flex min-w-0 flex-1 flex-col gap-6 overflow-y-auto px-5 py-4"
            data-testid={mainTestId}
          >
            {main}
          </div>
          <aside
            className={`flex w-[380px] shrink-0 flex-col gap-3 border-l border-nobra-border px-5 py-4 ${asideClassName}`}
          >
            {aside}
          </aside>
        </div>
      )}
      <div className="flex items-center gap-3 border-t border-nobra-border px-5 py-3">
        <p
          role="alert"
          className="min-w-0 flex-1 text-[12px] text-nobra-red"
          data-testid={errorTestId}
        >
          {error}
        </p>
        <Button variant="secondary" disabled={saving} onClick={onClose}>
          Cancel
        </Button>
        {primary}
      </div>
      {children}
    </DialogOverlay>
  );
}

/** Asked when the service answers that the slot is already booked. */
export function SlotTakenConfirm({
  message,
  onClose,
  confirmLabel,
  confirmingLabel,
  saving,
  onConfirm,
}: {
  message: string | null;
  onClose: () => void;
  confirmLabel: string;
  confirmingLabel: string;
  saving: boolean;
  onConfirm: () => Promise<void>;
}) {
  return (
    <ConfirmDialog
      open={message !== null}
      title="That time is already booked"
      description={message ?? undefined}
      onClose={onClose}
      confirmLabel={confirmLabel}
      confirmingLabel={confirmingLabel}
      confirming={saving}
      onConfirm={onConfirm}
    />
  );
}
