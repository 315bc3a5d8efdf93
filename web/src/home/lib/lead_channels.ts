// What each lead channel row and panel shows, derived from the integrations, their channel
// switches and the studio's inquiry settings.
import { isIntegrationHidden } from "../../lib";
import type { Integration, IntegrationChannel, LeadCapture } from "../../lib";

export type LeadPlatform = "instagram" | "whatsapp" | "email" | "website";
export type MessagingPlatform = "instagram" | "whatsapp";

export const LEAD_PLATFORMS: readonly LeadPlatform[] = [
  "instagram",
  "whatsapp",
  "email",
  "website",
];

export const INTEGRATION_LABELS: Record<LeadPlatform, string> = {
  instagram: "Instagram",
  whatsapp: "WhatsApp",
  email: "Email",
  website: "Website",
};

export const CONNECT_POLL_INTERVAL_MS = 3000;
export const CONNECT_POLL_TIMEOUT_MS = 120000;

export type RowTone = "pink" | "primary" | "blue" | "yellow";

export const ROW_TONES: Record<LeadPlatform, RowTone> = {
  instagram: "pink",
  whatsapp: "primary",
  email: "blue",
  website: "yellow",
};

export interface LeadChannelData {
  integrations: Integration[];
  channels: IntegrationChannel[];
  leadCapture: LeadCapture | null;
}

export interface ChannelState {
  enabled: boolean;
  unavailable: boolean;
  connected: boolean;
  detail: string;
  toggleChecked: boolean;
}

export const integrationOf = (list: Integration[], platform: MessagingPlatform) =>
  list.find((item) => item.platform === platform);

const channelOf = (list: IntegrationChannel[], platform: LeadPlatform) =>
  list.find((item) => item.platform === platform);

const nonEmpty = (value: string | null | undefined): value is string =>
  typeof value === "string" && value.trim() !== "";

function fallbackEnabled(platform: LeadPlatform, data: LeadChannelData): boolean {
  const capture = data.leadCapture;
  switch (platform) {
    case "instagram":
    case "whatsapp":
      return integrationOf(data.integrations, platform)?.isConnected === true;
    case "email":
      return capture?.gmailForwardConfirmed === true;
    case "website":
      return capture?.inquiryEnabled === true && nonEmpty(capture.inquiryPublicUrl);
  }
}

/** An operator's override wins over the channel's own switch; without a record, what is set up. */
export function isChannelEnabled(platform: LeadPlatform, data: LeadChannelData): boolean {
  const channel = channelOf(data.channels, platform);
  if (!channel) return fallbackEnabled(platform, data);
  if (typeof channel.adminOverride === "boolean") return channel.adminOverride;
  return channel.enabled === true;
}

export function isChannelUnavailable(platform: LeadPlatform, data: LeadChannelData): boolean {
  return isIntegrationHidden(channelOf(data.channels, platform));
}

/** The handle with exactly one leading "@"; the word "connected" stands in for a missing one. */
export function instagramHandleText(handle: string | null | undefined): string {
  return `@${nonEmpty(handle) ? handle.replace(/^@+/, "") : "connected"}`;
}

function offText(unavailable: boolean): string {
  return unavailable ? "Unavailable" : "Paused";
}

export function channelState(platform: LeadPlatform, data: LeadChannelData): ChannelState {
  const enabled = isChannelEnabled(platform, data);
  const unavailable = isChannelUnavailable(platform, data);
  const capture = data.leadCapture;
  const inquiryOn = capture?.inquiryEnabled === true;
  const shown = (onText: string) => (enabled ? onText : offText(unavailable));
  let detail: string;
  let toggleChecked: boolean;
  if (platform === "instagram" || platform === "whatsapp") {
    const account = integrationOf(data.integrations, platform);
    toggleChecked = account?.isConnected === true;
    if (!toggleChecked) {
      detail =
        platform === "instagram"
          ? "Route inquiry DMs into your leads"
          : "Route inquiry messages into your leads";
    } else if (platform === "instagram") {
      detail = shown(instagramHandleText(account?.platformHandle));
    } else {
      detail = shown(nonEmpty(account?.platformHandle) ? account.platformHandle : "Connected");
    }
  } else if (platform === "email") {
    toggleChecked = inquiryOn;
    if (capture?.gmailForwardConfirmed === true) {
      detail = shown(
        nonEmpty(capture.inquiryEmailAddress) ? capture.inquiryEmailAddress : "Connected",
      );
    } else if (capture?.gmailForwardPending) {
      detail = "Confirmation pending";
    } else {
      detail = "Forward inquiries straight into your inbox";
    }
  } else {
    toggleChecked = inquiryOn;
    detail =
      inquiryOn && nonEmpty(capture?.inquiryPublicUrl)
        ? shown(nonEmpty(capture.inquirySlug) ? capture.inquirySlug : "Live")
        : "Embed a booking form on your own site";
  }
  return { enabled, unavailable, connected: enabled, detail, toggleChecked };
}

export const TEST_EMAIL_SUBJECT = "Nobra test inquiry";
export const TEST_EMAIL_BODY = "Hi, I'd like to book a portrait session.";

/** The "Send test email" link: the address with the subject and body URI-encoded. */
export function testEmailLink(address: string): string {
  return (
    `mailto:${address}?subject=${encodeURIComponent(TEST_EMAIL_SUBJECT)}` +
    `&body=${encodeURIComponent(TEST_EMAIL_BODY)}`
  );
}
