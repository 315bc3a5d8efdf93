// The body of a new booking. A booking with a client or a package is sent in full; a bare
// project (neither) leaves out the catalogue, the money block and the tax.

export interface CreateBookingRequest {
  clientId?: string | null;
  leadId?: string | null;
  serviceIds?: string[];
  addOnIds?: string[];
  amounts?: unknown;
  title?: string | null;
  eventTitle?: string | null;
  eventDate?: string | null;
  eventEndDate?: string | null;
  eventTime?: string | null;
  eventEndTime?: string | null;
  calendarId?: string | null;
  headcount?: number | null;
  addOnQuantities?: unknown[];
  serviceQuantities?: unknown[];
  quoteLines?: unknown[];
  eventHours?: number | null;
  isAllDay?: boolean | null;
  reminderOffsetsMinutes?: number[];
  eventLocation?: string | null;
  locationFee?: number | null;
  vatRate?: number | null;
  taxLabel?: string | null;
  customNote?: string | null;
  deliverables?: unknown;
  depositPercent?: number | null;
  discountPercent?: number | null;
  discountAmount?: number | null;
  paymentDueDate?: string | null;
  paymentSchedule?: unknown[];
  workflowMode?: string | null;
  bookingType?: string | null;
  allowConflict?: boolean | null;
  teamMemberIds?: string[];
  assigneeTeamMemberIds?: string[];
  ownerAssigned?: boolean;
  studioMembershipId?: string | null;
  paymentMode?: string | null;
}

type Body = Record<string, unknown>;

const isPresent = (value: unknown) => value !== null && value !== undefined;
const isFilledText = (value: unknown): value is string => typeof value === "string" && value !== "";
const isFilled = (value: unknown) =>
  Array.isArray(value) ? value.length > 0 : isFilledText(value);

// Keys sent when present (not null).
const PRESENT_KEYS = [
  "eventTime",
  "eventEndTime",
  "calendarId",
  "headcount",
  "eventHours",
  "isAllDay",
  "eventLocation",
  "locationFee",
  "customNote",
  "deliverables",
  "depositPercent",
  "discountPercent",
  "discountAmount",
  "allowConflict",
] as const;

// Keys sent when non-empty (texts and lists).
const FILLED_KEYS = [
  "eventDate",
  "eventEndDate",
  "paymentDueDate",
  "workflowMode",
  "bookingType",
  "studioMembershipId",
  "addOnQuantities",
  "serviceQuantities",
  "quoteLines",
  "reminderOffsetsMinutes",
  "paymentSchedule",
  "teamMemberIds",
  "assigneeTeamMemberIds",
] as const;

function copyOptional(request: CreateBookingRequest, body: Body, skip: readonly string[]): void {
  for (const key of PRESENT_KEYS) {
    if (!skip.includes(key) && isPresent(request[key])) body[key] = request[key];
  }
  for (const key of FILLED_KEYS) {
    if (isFilled(request[key])) body[key] = request[key];
  }
}

export function createBookingBody(request: CreateBookingRequest): Body {
  const serviceIds = request.serviceIds ?? [];
  const body: Body = {};
  if (isPresent(request.clientId) || serviceIds.length > 0) {
    if (isPresent(request.clientId)) {
      body.clientId = request.clientId;
      body.client = {};
    }
    if (isPresent(request.leadId)) body.leadId = request.leadId;
    body.services = serviceIds.map((id) => ({ id }));
    body.addOns = (request.addOnIds ?? []).map((id) => ({ id }));
    body.amounts = request.amounts;
    const eventTitle = isFilledText(request.eventTitle) ? request.eventTitle : request.title;
    if (isFilledText(eventTitle)) body.eventTitle = eventTitle;
    if (isFilledText(request.title)) body.title = request.title;
    copyOptional(request, body, []);
    if (isPresent(request.vatRate)) {
      body.vatRate = request.vatRate;
      if (isFilledText(request.taxLabel)) body.taxLabel = request.taxLabel;
    }
  } else {
    body.title = isFilledText(request.title)
      ? request.title
      : isFilledText(request.eventTitle)
        ? request.eventTitle
        : "Project";
    if (isFilledText(request.eventTitle)) body.eventTitle = request.eventTitle;
    copyOptional(request, body, ["deliverables"]);
    body.workflowMode = isFilledText(request.workflowMode)
      ? request.workflowMode
      : "photo_selection";
    if (isPresent(request.leadId)) body.leadId = request.leadId;
  }
  if (request.ownerAssigned === true) body.ownerAssigned = true;
  body.paymentMode = isFilledText(request.paymentMode) ? request.paymentMode : "pay_now";
  return body;
}
