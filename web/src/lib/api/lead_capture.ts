// The studio's inquiry form and inquiry e-mail address.
import { getJson, sendJson } from "./json";
import type { ServiceRecord } from "./records";

export interface LeadCapture extends ServiceRecord {
  inquiryEnabled?: boolean;
  inquirySlug?: string | null;
  inquiryEmailAddress?: string | null;
  inquiryPublicUrl?: string | null;
  inquiryEmbedSnippet?: string | null;
  gmailForwardPending?: { confirmationUrl: string } | null;
  gmailForwardConfirmed?: boolean;
}

export function getLeadCapture(): Promise<LeadCapture> {
  return getJson<LeadCapture>("/lead-capture");
}

export function updateLeadCapture(inquiryEnabled: boolean): Promise<LeadCapture> {
  return sendJson("PATCH", "/lead-capture", { inquiryEnabled });
}

export function confirmGmailForward(): Promise<LeadCapture> {
  return sendJson("POST", "/lead-capture/gmail-forward-confirmed");
}
