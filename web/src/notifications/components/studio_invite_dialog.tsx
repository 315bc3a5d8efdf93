// Asks whether to join the studio that invited the user to its team.
import { useEffect, useId, useState } from "react";
import { createPortal } from "react-dom";
import { UsersIcon } from "../../ui";
import { inviteStudioName } from "../lib/categories";
import type { Notification } from "../lib/notification_record";

export interface StudioInviteDialogProps {
  notification: Notification | null;
  onAccept: (n: Notification) => Promise<void>;
  onDecline: (n: Notification) => Promise<void>;
  onClose: () => void;
}

export function StudioInviteDialog({
  notification,
  onAccept,
  onDecline,
  onClose,
}: StudioInviteDialogProps) {
  const titleId = useId();
  const [running, setRunning] = useState<"accept" | "decline" | null>(null);

  useEffect(() => {
    if (!notification) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      event.stopImmediatePropagation();
      event.stopPropagation();
      onClose();
    };
    window.addEventListener("keydown", onKey, true);
    return () => window.removeEventListener("keydown", onKey, true);
  }, [notification, onClose]);

  if (!notification) return null;

  const answer = async (kind: "accept" | "decline") => {
    setRunning(kind);
    try {
      await (kind === "accept" ? onAccept : onDecline)(notification);
      onClose();
    } catch {
      // The frame has shown the error; the buttons come back.
    } finally {
      setRunning(null);
    }
  };

  return createPortal(
    <div
      className="fixed inset-0 z-[200] flex items-center justify-center bg-black/60 p-4"
      onClick={(event) => {
        if (event.target === event.currentTarget && !running) onClose();
      }}
    >
      <div
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
        className="w-[340px] rounded-card border border-nobra-border bg-nobra-surface p-6 text-center shadow-2xl"
      >
        <span className="mx-auto mb-4 flex h-14 w-14 items-center justify-center rounded-full bg-nobra-delivered-soft text-nobra-delivered">
          <UsersIcon className="h-6 w-6" />
        </span>
        <h2 id={titleId} className="text-[17px] font-semibold text-nobra-fg">
          Join {inviteStudioName(notification)}?
        </h2>
        <p className="mt-2 text-[13px] leading-relaxed text-nobra-gray-400">
          You&apos;ve been invited to their studio team. Once you join, switch into it from the
          studio menu.
        </p>
        <div className="mt-6 flex gap-2">
          <button
            type="button"
            disabled={running !== null}
            onClick={() => void answer("decline")}
            className="h-9 flex-1 rounded-button border border-nobra-border text-[13px] font-medium text-nobra-fg hover:bg-nobra-surface-3 disabled:opacity-50"
          >
            {running === "decline" ? "Declining…" : "Decline"}
          </button>
          <button
            type="button"
            disabled={running !== null}
            onClick={() => void answer("accept")}
            className="h-9 flex-1 rounded-button bg-nobra-primary text-[13px] font-semibold text-white hover:bg-nobra-primary-hover disabled:opacity-60"
          >
            {running === "accept" ? "Joining…" : "Accept"}
          </button>
        </div>
      </div>
    </div>,
    document.body,
  );
}
