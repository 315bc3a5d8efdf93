// The studio's inquiry form and inquiry e-mail address.
import { getJson, sendJson } from "./json";
import type { LeadCapture } from "./records";

export function getLeadCapture(): Promise<LeadCapture> {
  return getJson<LeadCapture>("/lead-capture");
}

export function updateLeadCapture(inquiryEnabled: boolean): Promise<LeadCapture> {
  return sendJson("PATCH", "/lead-capture", { inquiryEnabled });
}

export function confirmGmailForward(): Promise<unknown> {
  return sendJson("POST", "/lead-capture/gmail-forward-confirmed");
}
