import { buildQuery } from "./query";
import { getJson } from "./json";
import type { Inquiry, Lead, LeadCapture } from "./records";

export interface LeadsQuery {
  status?: string;
  channel?: string;
  limit?: number;
  skip?: number;
}

export async function listLeads(query: LeadsQuery = {}): Promise<Lead[]> {
  const params = buildQuery({
    status: query.status,
    channel: query.channel,
    limit: query.limit ?? 50,
    skip: query.skip ?? 0,
  });
  const answer = await getJson<unknown>(`/leads${params}`);
  return Array.isArray(answer) ? (answer as Lead[]) : [];
}

/** The inquiries inbox; never fails (an error reads as an empty inbox). */
export async function listInquiries(): Promise<Inquiry[]> {
  try {
    const answer = await getJson<unknown>("/inquiries");
    if (Array.isArray(answer)) return answer as Inquiry[];
    const inquiries = (answer as { inquiries?: unknown } | null)?.inquiries;
    return Array.isArray(inquiries) ? (inquiries as Inquiry[]) : [];
  } catch {
    return [];
  }
}

export function getLeadCapture(): Promise<LeadCapture> {
  return getJson<LeadCapture>("/lead-capture");
}
