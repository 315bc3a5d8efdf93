import { useId, useRef, type ReactNode } from "react";
import { joinClassNames } from "../../lib/class_names";
import { Button } from "../button/button";
import { useDialogKeys } from "../dialog/dialog_keys";
import { DialogOverlay } from "../dialog/dialog_overlay";
import { CloseIcon } from "../icons/icons";
import { IconButton } from "../icon_button/icon_button";

export interface ConfirmDialogProps {
  open: boolean;
  title: ReactNode;
  description?: ReactNode;
  illustration?: ReactNode;
  onClose: () => void;
  children?: ReactNode;
  confirmLabel?: ReactNode;
  confirmingLabel?: ReactNode;
  onConfirm?: () => unknown;
  confirmVariant?: "primary" | "destructive";
  confirming?: boolean;
  cancelLabel?: ReactNode;
  widthClass?: string;
}

/** Asks before an action; the caller closes it. Without onConfirm it is an information panel. */
export function ConfirmDialog({
  open,
  title,
  description,
  illustration,
  onClose,
  children,
  confirmLabel = "Confirm",
  confirmingLabel,
  onConfirm,
  confirmVariant = "primary",
  confirming = false,
  cancelLabel = "Cancel",
  widthClass = "w-[320px]",
}: ConfirmDialogProps) {
  const titleId = useId();
  // Set while the caller's confirmation runs, so a second Enter cannot start it again.
  const running = useRef(false);

  const confirm = async () => {
    if (!onConfirm || confirming || running.current) return;
    running.current = true;
    try {
      await onConfirm();
    } finally {
      running.current = false;
    }
  };
  useDialogKeys(open, onClose, onConfirm ? () => void confirm() : undefined);
  if (!open) return null;

  return (
    <DialogOverlay
      onClose={onClose}
      labelledBy={titleId}
      panelClassName={joinClassNames("max-w-full", widthClass)}
    >
      <div className="relative px-5 pt-5 pb-5">
        <div className="absolute top-3 right-3">
          <IconButton size="sm" aria-label="Close" onClick={onClose}>
            <CloseIcon />
          </IconButton>
        </div>
        <div className="flex items-center gap-3 pr-8">
          {illustration != null && <span className="h-10 w-10 shrink-0">{illustration}</span>}
          <h2 id={titleId} className="text-[15px] font-semibold">
            {title}
          </h2>
        </div>
        {description != null && (
          <p
            className={joinClassNames(
              "mt-2 text-[12px] text-nobra-gray-400",
              illustration != null && "pl-[52px]",
            )}
          >
            {description}
          </p>
        )}
        {children != null && <div className="mt-3">{children}</div>}
        {onConfirm && (
          <div className="mt-5 flex gap-2">
            <Button
              variant="secondary"
              className="flex-1 basis-0"
              disabled={confirming}
              onClick={onClose}
            >
              {cancelLabel}
            </Button>
            <Button
              variant={confirmVariant}
              className="flex-1 basis-0"
              loading={confirming}
              loadingText={confirmingLabel}
              onClick={() => void confirm()}
            >
              {confirmLabel}
            </Button>
          </div>
        )}
      </div>
    </DialogOverlay>
  );
}
