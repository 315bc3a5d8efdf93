// The title and body a notification is announced with, in the drawer and on the desktop.
import { notificationMeta, notificationType, type Notification } from "./notification_record";

export interface AlertText {
  title: string;
  body: string | null;
}

/** The lead's social handle without its at sign; a handle of digits only is an id, not a name. */
function leadHandle(n: Notification): string | null {
  const raw = notificationMeta(n).leadHandle;
  if (typeof raw !== "string" || raw.trim() === "") return null;
  const handle = raw.trim().replace(/^@/, "");
  return handle === "" || /^\d+$/.test(handle) ? null : handle;
}

const contains = (text: string, part: string) => text.toLowerCase().includes(part.toLowerCase());

export function notificationAlertText(n: Notification): AlertText {
  let title = typeof n.title === "string" && n.title.trim() !== "" ? n.title.trim() : "Nobra";
  let body = typeof n.body === "string" && n.body.trim() !== "" ? n.body.trim() : null;
  const handle = leadHandle(n);
  if (!handle || !notificationType(n).startsWith("lead.")) return { title, body };

  const tag = `@${handle}`;
  if (!contains(title, handle)) {
    const lower = title.toLowerCase();
    if (lower === "new message on instagram" || lower === "new message from instagram") {
      title = `New message from ${tag}`;
    } else if (lower.startsWith("new message from ")) {
      title = `${title} (${tag})`;
    } else if (title === "Nobra") {
      title = `New message from ${tag}`;
    }
  }
  const readReply = `${tag} messaged you on Instagram. Open Nobra to read and reply.`;
  if (body === null) body = readReply;
  else if (!contains(body, handle) && contains(body, "open nobra")) body = readReply;
  return { title, body };
}
