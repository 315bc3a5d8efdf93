// Outside channels (messages, calendars): their state, connect pages and switches.
import { field, getJson, send, sendJson } from "./json";
import { path } from "./query";
import type { ServiceRecord } from "./records";

export interface Integration extends ServiceRecord {
  platform: string;
  isConnected: boolean;
  platformHandle?: string | null;
  lastSyncAt?: string | null;
}

export interface IntegrationChannel extends ServiceRecord {
  platform: string;
  enabled?: boolean;
  adminOverride?: boolean;
  globallyHidden?: boolean;
  globallyDisabled?: boolean;
}

export function listIntegrations(): Promise<Integration[]> {
  return getJson<Integration[]>("/integrations");
}

export async function listIntegrationChannels(): Promise<IntegrationChannel[]> {
  return field<IntegrationChannel[]>(await getJson("/integrations/channels"), "channels");
}

export async function pauseIntegration(
  channel: string,
  hidden: boolean,
): Promise<IntegrationChannel[]> {
  const answer = await sendJson(
    "PATCH",
    path`/integrations/${channel}/pause`,
    { hidden },
    { headers: { "Content-Type": "application/json" } },
  );
  return field<IntegrationChannel[]>(answer, "channels");
}

// The connect page opens in the browser, which comes back to the application by its link.
const connect = (platform: string) =>
  getJson<{ url: string }>(path`/integrations/${platform}/connect?redirect_scheme=desktop`);
const disconnect = (platform: string) => send("POST", path`/integrations/${platform}/disconnect`);

export const connectInstagram = () => connect("instagram");
export const connectWhatsApp = () => connect("whatsapp");
export const connectGoogleCalendar = () => connect("google-calendar");
export const connectMicrosoftCalendar = () => connect("microsoft-calendar");
export const disconnectInstagram = () => disconnect("instagram");
export const disconnectWhatsApp = () => disconnect("whatsapp");
export const disconnectGoogleCalendar = () => disconnect("google-calendar");
export const disconnectMicrosoftCalendar = () => disconnect("microsoft-calendar");
