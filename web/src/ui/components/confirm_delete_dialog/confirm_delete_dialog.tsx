// Asks before removing something. The confirm button shows its busy state while the removal
// runs; a removal that fails keeps the dialog open so the caller can report why.
import { useEffect, useState, type ReactNode } from "react";
import { ConfirmDialog } from "../confirm_dialog/confirm_dialog";

export interface ConfirmDeleteDialogProps {
  open: boolean;
  title: ReactNode;
  /** The text under the title. */
  body?: ReactNode;
  confirmLabel?: ReactNode;
  confirmingLabel?: ReactNode;
  confirmVariant?: "primary" | "destructive";
  onConfirm: () => unknown;
  onClose: () => void;
}

export function ConfirmDeleteDialog({
  open,
  title,
  body,
  confirmLabel = "Delete",
  confirmingLabel,
  confirmVariant = "destructive",
  onConfirm,
  onClose,
}: ConfirmDeleteDialogProps) {
  const [confirming, setConfirming] = useState(false);

  // A dialog closed from outside while its removal ran opens again without the busy state.
  useEffect(() => {
    if (!open) setConfirming(false);
  }, [open]);

  const confirm = async () => {
    setConfirming(true);
    try {
      await onConfirm();
    } catch {
      setConfirming(false);
      return;
    }
    setConfirming(false);
    onClose();
  };

  return (
    <ConfirmDialog
      open={open}
      title={title}
      description={body}
      confirmLabel={confirmLabel}
      confirmingLabel={confirmingLabel}
      confirmVariant={confirmVariant}
      confirming={confirming}
      onConfirm={confirm}
      onClose={onClose}
    />
  );
}
