// One notification in the drawer: its tile, texts, time, and the answer buttons of invites and
// booking requests.
import { CheckIcon, CloseIcon, Spinner, formatMoney, joinClassNames } from "../../ui";
import { notificationAlertText } from "../lib/alert_text";
import { notificationCategory, notificationKindLabel, relativeTime } from "../lib/categories";
import {
  isStudioInvite,
  isUnread,
  notificationActions,
  notificationMeta,
  notificationType,
  type Notification,
} from "../lib/notification_record";
import { CATEGORY_STYLES, CategoryIcon } from "./category_style";

export interface NotificationRowProps {
  n: Notification;
  pending: boolean;
  now: number;
  onAccept: (n: Notification) => void;
  onDecline: (n: Notification) => void;
  onOpen: (n: Notification) => void;
  onDelete: (n: Notification) => void;
}

const ANSWERABLE = new Set(["collab.invited", "booking.requested"]);

function paymentAmount(n: Notification): string | null {
  if (notificationType(n) !== "payment.received") return null;
  const meta = notificationMeta(n);
  const amount = meta.amount;
  if (typeof amount !== "number" || !Number.isFinite(amount) || amount <= 0) return null;
  const code =
    typeof meta.currencyCode === "string" && meta.currencyCode !== ""
      ? meta.currencyCode
      : undefined;
  return `+${formatMoney(amount, code)}`;
}

export function NotificationRow({
  n,
  pending,
  now,
  onAccept,
  onDecline,
  onOpen,
  onDelete,
}: NotificationRowProps) {
  const type = notificationType(n);
  const category = notificationCategory(type);
  const style = CATEGORY_STYLES[category];
  const unread = isUnread(n);
  const { title, body } = notificationAlertText(n);
  const amount = paymentAmount(n);
  const actions = notificationActions(n);
  const answerable = ANSWERABLE.has(type);
  const canAccept = answerable && actions.includes("accept");
  const canDecline = answerable && actions.includes("decline");
  const offersAnswer = canAccept || canDecline;
  const isRequest = type === "booking.requested";
  const resolution = notificationMeta(n).resolution;
  const resolved = answerable && !offersAnswer && typeof resolution === "string";
  const accepted = resolution === "accepted" || resolution === "approved";

  return (
    <div
      className={joinClassNames(
        "group relative rounded-[12px]",
        unread ? "bg-nobra-card shadow-sm" : "bg-transparent",
      )}
      data-testid="notification-row"
      data-unread={unread ? "true" : "false"}
    >
      {unread ? (
        <span
          className={joinClassNames("absolute inset-y-2 left-0 w-[3px] rounded-full", style.solid)}
        />
      ) : null}
      <button
        type="button"
        className="flex w-full gap-3 rounded-[12px] p-3 pl-4 text-left hover:bg-nobra-card-hover disabled:cursor-default disabled:hover:bg-transparent"
        disabled={offersAnswer && !isStudioInvite(n)}
        onClick={() => onOpen(n)}
      >
        <span
          className={joinClassNames(
            "flex h-9 w-9 shrink-0 items-center justify-center rounded-[10px]",
            style.soft,
            style.text,
          )}
        >
          <CategoryIcon category={category} />
        </span>
        <span className="min-w-0 flex-1">
          <span className="flex items-start gap-2">
            <span
              className={joinClassNames(
                "min-w-0 flex-1 text-[13px] font-semibold leading-snug",
                unread ? "text-nobra-fg" : "text-nobra-gray-400",
              )}
            >
              {title}
            </span>
            {amount ? (
              <span className="shrink-0 rounded-full bg-nobra-green-soft px-2 py-0.5 text-[11px] font-semibold text-nobra-green">
                {amount}
              </span>
            ) : null}
          </span>
          {body ? (
            <span className="mt-0.5 line-clamp-2 text-[12px] leading-snug text-nobra-gray-400">
              {body}
            </span>
          ) : null}
          <span className="mt-1 block text-[11px] text-nobra-gray-500">
            {notificationKindLabel(type)} · {relativeTime(n, now)}
          </span>
        </span>
      </button>
      {offersAnswer ? (
        <div className="flex items-center justify-end gap-2 px-3 pb-3">
          {isRequest ? (
            <button
              type="button"
              disabled={pending}
              onClick={() => onOpen(n)}
              className="rounded-button px-3 py-1 text-[12px] font-medium text-nobra-gray-300 hover:bg-nobra-surface-3 disabled:opacity-50"
            >
              View
            </button>
          ) : null}
          {canDecline ? (
            <button
              type="button"
              aria-label="Decline"
              disabled={pending}
              onClick={() => onDecline(n)}
              className="flex h-7 w-7 items-center justify-center rounded-full border border-nobra-border text-nobra-gray-400 hover:text-nobra-red disabled:opacity-50"
            >
              <CloseIcon />
            </button>
          ) : null}
          {canAccept ? (
            <button
              type="button"
              disabled={pending}
              onClick={() => onAccept(n)}
              className="flex h-7 items-center gap-1.5 rounded-button bg-nobra-primary px-3 text-[12px] font-semibold text-white hover:bg-nobra-primary-hover disabled:opacity-60"
            >
              {pending ? <Spinner className="h-3 w-3" /> : null}
              {isRequest ? "Approve" : "Accept"}
            </button>
          ) : null}
        </div>
      ) : null}
      {resolved ? (
        <div
          className={joinClassNames(
            "flex items-center gap-1 px-4 pb-3 text-[12px] font-medium",
            accepted ? "text-nobra-green" : "text-nobra-gray-400",
          )}
        >
          {accepted ? <CheckIcon /> : <CloseIcon />}
          {accepted ? (isRequest ? "Approved" : "Accepted") : "Declined"}
        </div>
      ) : null}
      <button
        type="button"
        title="Remove"
        aria-label="Remove notification"
        disabled={pending}
        onClick={() => onDelete(n)}
        className="absolute right-2 top-2 hidden h-6 w-6 items-center justify-center rounded-full text-nobra-gray-500 hover:bg-nobra-surface-3 hover:text-nobra-fg group-hover:flex disabled:opacity-50"
      >
        <CloseIcon className="h-3 w-3" />
      </button>
    </div>
  );
}
