// Booking records arrive with fields in several spellings; these read them one way.
import type { ServiceRecord } from "./records";

function trimmedText(value: unknown): string | null {
  if (typeof value !== "string") return null;
  const trimmed = value.trim();
  return trimmed === "" ? null : trimmed;
}

export function entityId(record: ServiceRecord | null | undefined): string {
  if (!record) return "";
  if (typeof record._id === "string") return record._id;
  return typeof record.id === "string" ? record.id : "";
}

export function isSharedRecord(record: ServiceRecord): boolean {
  return record.isShared === true || record.is_shared === true;
}

export function withoutSharedRecords<T extends ServiceRecord>(records: T[]): T[] {
  return records.filter((record) => !isSharedRecord(record));
}

export function bookingTitle(booking: ServiceRecord): string {
  const title = booking.title;
  if (typeof title === "string" && title !== "") return title;
  const eventTitle = booking.eventTitle;
  if (typeof eventTitle === "string" && eventTitle !== "") return eventTitle;
  return "Project";
}

export function bookingClientName(booking: ServiceRecord): string | null {
  const client = booking.clientId;
  const populated =
    client !== null && typeof client === "object"
      ? trimmedText((client as ServiceRecord).name)
      : null;
  return populated ?? trimmedText(booking.client_name) ?? trimmedText(booking.clientName);
}
