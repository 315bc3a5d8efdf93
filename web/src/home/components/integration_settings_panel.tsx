// The side panel of one lead channel: a messaging account's connect, pause and disconnect, or the
// e-mail and website inquiries with their set-up steps and the values to copy.
import { useEffect, type ReactNode } from "react";
import type { Integration, LeadCapture } from "../../lib";
import { openInBrowser } from "../../lib";
import { Button, CloseIcon, joinClassNames, Switch } from "../../ui";
import {
  INTEGRATION_LABELS,
  instagramHandleText,
  testEmailLink,
  type LeadPlatform,
  type MessagingPlatform,
} from "../lib/lead_channels";
import { ChannelIcon } from "./channel_icons";
import { CopyField } from "./copy_field";

interface MessagingProps {
  account: Integration | undefined;
  enabled: boolean;
  disabledByOperator: boolean;
  busy: boolean;
  polling: boolean;
  onConnect: () => void;
  onDisconnect: () => void;
  onCheckNow: () => void;
}

export interface IntegrationSettingsPanelProps {
  platform: LeadPlatform | null;
  onClose: () => void;
  instagram: Integration | undefined;
  whatsapp: Integration | undefined;
  instagramEnabled: boolean;
  instagramDisabledByOperator: boolean;
  instagramBusy: boolean;
  instagramPolling: boolean;
  onConnectInstagram: () => void;
  onDisconnectInstagram: () => void;
  onCheckInstagramNow: () => void;
  whatsappEnabled: boolean;
  whatsappDisabledByOperator: boolean;
  whatsappBusy: boolean;
  whatsappPolling: boolean;
  onConnectWhatsApp: () => void;
  onDisconnectWhatsApp: () => void;
  onCheckWhatsAppNow: () => void;
  onTogglePaused: (platform: LeadPlatform, paused: boolean) => void;
  leadCapture: LeadCapture | null;
  inquiryBusy: boolean;
  onToggleInquiry: (enabled: boolean) => void;
  onAcknowledgeGmailForward: () => void;
  acknowledgingGmailForward: boolean;
}

const MESSAGING_TEXT = {
  instagram: {
    routing: "DMs",
    finish:
      "Finish connecting Instagram in the browser window that just opened, then come back here.",
    intro:
      "Connect your Instagram business account so inquiry DMs are routed straight into your leads.",
  },
  whatsapp: {
    routing: "messages",
    finish:
      "Finish connecting WhatsApp in the browser window that just opened, then come back here.",
    intro:
      "Connect your WhatsApp Business account so inquiry messages are routed straight into your leads.",
  },
} as const;

const EMAIL_STEPS = [
  {
    title: "Gmail: add your Nobra address",
    text: "In Gmail → Settings → Forwarding, add your Nobra address below and confirm when prompted. Don't forward all mail — use a filter for inquiries only.",
  },
  {
    title: "Outlook: enable forwarding",
    text: "In Outlook → Settings → Mail → Forwarding, paste your Nobra address and save. Use a rule to forward inquiries only, not your whole inbox.",
  },
  {
    title: "Create a filter for inquiries",
    text: 'Forward only booking inquiries (subject contains "inquiry", "booking", or "wedding") to your Nobra address. Manual forward works too.',
  },
  {
    title: "BCC Nobra when you reply",
    text: "When you reply, BCC your Nobra address so the full conversation stays in Nobra.",
  },
];

function Box({ children, tone = "default" }: { children: ReactNode; tone?: "default" | "wait" }) {
  return (
    <div
      className={joinClassNames(
        "flex flex-col gap-1 rounded-[12px] px-3.5 py-3 text-[12px]",
        tone === "wait" ? "bg-nobra-blue-soft" : "bg-nobra-overlay ring-1 ring-nobra-border",
      )}
    >
      {children}
    </div>
  );
}

function MessagingSettings({
  platform,
  props,
  onTogglePaused,
}: {
  platform: MessagingPlatform;
  props: MessagingProps;
  onTogglePaused: (platform: LeadPlatform, paused: boolean) => void;
}) {
  const text = MESSAGING_TEXT[platform];
  const label = INTEGRATION_LABELS[platform];
  const { account, enabled, disabledByOperator, busy } = props;
  if (account?.isConnected) {
    const handle =
      platform === "instagram"
        ? instagramHandleText(account.platformHandle)
        : account.platformHandle?.trim() || "Connected";
    const status = enabled ? "Active" : disabledByOperator ? "Unavailable" : "Paused";
    return (
      <>
        <Box>
          <span className="font-semibold text-nobra-fg">Connected</span>
          <span className="text-nobra-gray-300">{handle}</span>
        </Box>
        <p className="text-[12px] text-nobra-gray-400">
          Captures Potential clients and convert them to bookings
        </p>
        <Box>
          <div className="flex items-center justify-between gap-3">
            <span className="font-semibold text-nobra-fg" data-testid="integration-status">
              {status}
            </span>
            {!disabledByOperator && (
              <Switch
                size="sm"
                checked={enabled}
                aria-label={enabled ? `Pause ${label}` : `Resume ${label}`}
                onChange={(on) => onTogglePaused(platform, !on)}
              />
            )}
          </div>
          <span className="text-nobra-gray-400">
            {disabledByOperator
              ? "Turned off for every studio right now — this isn't something you can change here."
              : `Pause to stop routing ${text.routing} without disconnecting the account.`}
          </span>
        </Box>
        <Button variant="secondary" disabled={busy} onClick={props.onDisconnect}>
          {busy ? "…" : `Disconnect ${label}`}
        </Button>
      </>
    );
  }
  if (props.polling) {
    return (
      <>
        <Box tone="wait">
          <span className="font-semibold text-nobra-fg">Waiting for you to connect…</span>
          <span className="text-nobra-gray-300">{text.finish}</span>
        </Box>
        <Button onClick={props.onCheckNow}>I've connected — check now</Button>
        <Button variant="secondary" disabled={busy} onClick={props.onConnect}>
          Open connect link again
        </Button>
      </>
    );
  }
  return (
    <>
      <p className="text-[13px] text-nobra-gray-300">{text.intro}</p>
      <Button disabled={busy} onClick={props.onConnect}>
        {busy ? "Opening…" : `Connect ${label}`}
      </Button>
    </>
  );
}

function InquirySettings({
  platform,
  props,
}: {
  platform: "email" | "website";
  props: IntegrationSettingsPanelProps;
}) {
  const capture = props.leadCapture;
  const saving = props.inquiryBusy;
  if (capture?.inquiryEnabled !== true) {
    return (
      <>
        <p className="text-[13px] text-nobra-gray-300">
          {platform === "email"
            ? "One-time setup in Gmail or Outlook. You never read mail at your Nobra address — we catch it for you."
            : "Turn this on to publish a booking inquiry form you can embed on your own site."}
        </p>
        <Button disabled={saving} onClick={() => props.onToggleInquiry(true)}>
          {saving ? "…" : `Turn on ${platform === "email" ? "email" : "website"} inquiries`}
        </Button>
      </>
    );
  }
  const pending = capture.gmailForwardPending;
  const address = capture.inquiryEmailAddress?.trim();
  return (
    <>
      {platform === "email" && (
        <>
          {pending && capture.gmailForwardConfirmed !== true && (
            <Box tone="wait">
              <span className="font-semibold text-nobra-fg">Finish Gmail setup</span>
              <span className="text-nobra-gray-300">
                Gmail sent a confirmation to your Nobra address. Confirm below — you don't need to
                open that mailbox.
              </span>
              <div className="mt-2 flex flex-wrap gap-2">
                <Button size="sm" onClick={() => void openInBrowser(pending.confirmationUrl)}>
                  Confirm in Gmail
                </Button>
                <Button
                  size="sm"
                  variant="secondary"
                  disabled={props.acknowledgingGmailForward}
                  onClick={props.onAcknowledgeGmailForward}
                >
                  {props.acknowledgingGmailForward ? "…" : "I've confirmed in Gmail"}
                </Button>
              </div>
            </Box>
          )}
          <h3 className="text-[12px] font-semibold tracking-wide text-nobra-gray-400 uppercase">
            Setup (one time)
          </h3>
          <ol className="flex flex-col gap-3">
            {EMAIL_STEPS.map((step, index) => (
              <li key={step.title} className="flex gap-3">
                <span className="flex h-5 w-5 shrink-0 items-center justify-center rounded-full bg-nobra-blue-soft text-[11px] font-semibold text-nobra-blue">
                  {index + 1}
                </span>
                <span className="flex flex-col gap-0.5">
                  <span className="text-[12px] font-semibold text-nobra-fg">{step.title}</span>
                  <span className="text-[12px] text-nobra-gray-400">{step.text}</span>
                </span>
              </li>
            ))}
          </ol>
          {address && (
            <>
              <CopyField label="Your Nobra inquiry address" value={address} />
              <Button
                variant="secondary"
                onClick={() => void openInBrowser(testEmailLink(address))}
              >
                Send test email
              </Button>
            </>
          )}
        </>
      )}
      {platform === "website" && (
        <>
          {capture.inquirySlug && <CopyField label="Slug" value={capture.inquirySlug} />}
          {capture.inquiryPublicUrl && (
            <CopyField label="Public link" value={capture.inquiryPublicUrl} />
          )}
          {capture.inquiryEmbedSnippet && (
            <CopyField label="Embed snippet" value={capture.inquiryEmbedSnippet} />
          )}
        </>
      )}
      <Button variant="secondary" disabled={saving} onClick={() => props.onToggleInquiry(false)}>
        {saving ? "…" : "Turn off"}
      </Button>
      <p className="text-[11px] text-nobra-gray-400">
        Email and website inquiries share one switch — turning this off disables both.
      </p>
    </>
  );
}

export function IntegrationSettingsPanel(props: IntegrationSettingsPanelProps) {
  const { platform, onClose } = props;
  useEffect(() => {
    if (!platform) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") onClose();
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [platform, onClose]);
  if (!platform) return null;
  const label = INTEGRATION_LABELS[platform];
  const messaging: Record<MessagingPlatform, MessagingProps> = {
    instagram: {
      account: props.instagram,
      enabled: props.instagramEnabled,
      disabledByOperator: props.instagramDisabledByOperator,
      busy: props.instagramBusy,
      polling: props.instagramPolling,
      onConnect: props.onConnectInstagram,
      onDisconnect: props.onDisconnectInstagram,
      onCheckNow: props.onCheckInstagramNow,
    },
    whatsapp: {
      account: props.whatsapp,
      enabled: props.whatsappEnabled,
      disabledByOperator: props.whatsappDisabledByOperator,
      busy: props.whatsappBusy,
      polling: props.whatsappPolling,
      onConnect: props.onConnectWhatsApp,
      onDisconnect: props.onDisconnectWhatsApp,
      onCheckNow: props.onCheckWhatsAppNow,
    },
  };
  return (
    <div className="fixed inset-0 z-40">
      <button
        type="button"
        aria-label="Close integration settings"
        className="absolute inset-0 bg-black/30 backdrop-blur-[2px]"
        onClick={onClose}
      />
      <aside
        role="dialog"
        aria-label={`${label} settings`}
        data-testid="integration-panel"
        className="animate-slide-in-right absolute top-0 right-0 flex h-full w-full max-w-[360px] flex-col bg-nobra-surface shadow-xl ring-1 ring-nobra-border"
      >
        <header className="flex items-center gap-3 border-b border-nobra-border px-5 py-4">
          <ChannelIcon platform={platform} className="h-5 w-5 text-nobra-fg" />
          <h2 className="flex-1 text-[15px] font-semibold text-nobra-fg">{label}</h2>
          <button
            type="button"
            aria-label="Close"
            onClick={onClose}
            className="rounded-button p-1.5 text-nobra-gray-400 hover:bg-nobra-overlay-hover hover:text-nobra-fg"
          >
            <CloseIcon className="h-4 w-4" />
          </button>
        </header>
        <div className="flex min-h-0 flex-1 flex-col gap-3 overflow-y-auto px-5 py-4">
          {platform === "instagram" || platform === "whatsapp" ? (
            <MessagingSettings
              platform={platform}
              props={messaging[platform]}
              onTogglePaused={props.onTogglePaused}
            />
          ) : (
            <InquirySettings platform={platform} props={props} />
          )}
        </div>
      </aside>
    </div>
  );
}
