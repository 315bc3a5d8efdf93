// Asked before a booking is created with a title and nothing else: what it lacks.
import { ConfirmDialog, formatAmount } from "../../../ui";

export function EmptyBookingConfirm({
  open,
  saving,
  missingDate,
  missingLocation,
  onClose,
  onConfirm,
}: {
  open: boolean;
  saving: boolean;
  missingDate: boolean;
  missingLocation: boolean;
  onClose: () => void;
  onConfirm: () => unknown;
}) {
  return (
    <ConfirmDialog
      open={open}
      title="Create this booking with just a title?"
      onClose={onClose}
      cancelLabel="Go back"
      confirmLabel="Create anyway"
      confirmingLabel="Creating…"
      confirming={saving}
      onConfirm={onConfirm}
      widthClass="w-[360px]"
    >
      <div className="flex flex-col gap-2 text-[12px] text-nobra-gray-300">
        <p>This booking doesn't have:</p>
        <ul className="list-disc pl-5">
          <li>No packages or add-ons</li>
          <li>No price, so the invoice will be {formatAmount(0)}</li>
          {missingDate && <li>No date</li>}
          {missingLocation && <li>No location</li>}
        </ul>
        <p>You can add these later from the booking.</p>
      </div>
    </ConfirmDialog>
  );
}
