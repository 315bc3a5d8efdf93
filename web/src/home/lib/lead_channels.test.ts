import { describe, expect, it } from "vitest";
import type { IntegrationChannel, LeadCapture } from "../../lib";
import {
  channelState,
  testEmailLink,
  type LeadChannelData,
  type LeadPlatform,
} from "./lead_channels";

const instagram = (isConnected: boolean, platformHandle: string | null = "north.light") => ({
  platform: "instagram",
  isConnected,
  platformHandle,
});
const channel = (platform: string, fields: Partial<IntegrationChannel>): IntegrationChannel => ({
  platform,
  ...fields,
});
const capture = (fields: Partial<LeadCapture>): LeadCapture => ({
  inquiryEnabled: false,
  inquirySlug: "north-light",
  inquiryEmailAddress: "north@inbox.test",
  inquiryPublicUrl: "https://site.test/north-light",
  ...fields,
});

function data(fields: Partial<LeadChannelData>): LeadChannelData {
  return { integrations: [], channels: [], leadCapture: null, ...fields };
}

describe("what each lead channel row shows", () => {
  const cases: {
    name: string;
    platform: LeadPlatform;
    data: LeadChannelData;
    expected: { enabled: boolean; unavailable: boolean; detail: string; toggleChecked: boolean };
  }[] = [
    {
      name: "a connected account without a channel record falls back to its connection",
      platform: "instagram",
      data: data({ integrations: [instagram(true, "@@north.light")] }),
      expected: { enabled: true, unavailable: false, detail: "@north.light", toggleChecked: true },
    },
    {
      name: "an override of false pauses a connected account",
      platform: "instagram",
      data: data({
        integrations: [instagram(true)],
        channels: [channel("instagram", { enabled: true, adminOverride: false })],
      }),
      expected: { enabled: false, unavailable: false, detail: "Paused", toggleChecked: true },
    },
    {
      name: "an override of true wins over a global switch-off",
      platform: "instagram",
      data: data({
        integrations: [instagram(true, null)],
        channels: [
          channel("instagram", { enabled: false, adminOverride: true, globallyDisabled: true }),
        ],
      }),
      expected: { enabled: true, unavailable: false, detail: "@connected", toggleChecked: true },
    },
    {
      name: "a globally hidden channel is unavailable",
      platform: "whatsapp",
      data: data({
        integrations: [{ platform: "whatsapp", isConnected: true, platformHandle: "+351" }],
        channels: [channel("whatsapp", { enabled: false, globallyHidden: true })],
      }),
      expected: { enabled: false, unavailable: true, detail: "Unavailable", toggleChecked: true },
    },
    {
      name: "a WhatsApp account that is not connected invites the user",
      platform: "whatsapp",
      data: data({ integrations: [{ platform: "whatsapp", isConnected: false }] }),
      expected: {
        enabled: false,
        unavailable: false,
        detail: "Route inquiry messages into your leads",
        toggleChecked: false,
      },
    },
    {
      name: "a pending Gmail confirmation",
      platform: "email",
      data: data({
        leadCapture: capture({
          inquiryEnabled: true,
          gmailForwardPending: { confirmationUrl: "https://mail.test/c" },
        }),
      }),
      expected: {
        enabled: false,
        unavailable: false,
        detail: "Confirmation pending",
        toggleChecked: true,
      },
    },
    {
      name: "confirmed forwarding shows the inquiry address",
      platform: "email",
      data: data({ leadCapture: capture({ inquiryEnabled: true, gmailForwardConfirmed: true }) }),
      expected: {
        enabled: true,
        unavailable: false,
        detail: "north@inbox.test",
        toggleChecked: true,
      },
    },
    {
      name: "website inquiries on with a public address show the slug",
      platform: "website",
      data: data({ leadCapture: capture({ inquiryEnabled: true }) }),
      expected: { enabled: true, unavailable: false, detail: "north-light", toggleChecked: true },
    },
    {
      name: "website inquiries on without a public address are not live",
      platform: "website",
      data: data({ leadCapture: capture({ inquiryEnabled: true, inquiryPublicUrl: "" }) }),
      expected: {
        enabled: false,
        unavailable: false,
        detail: "Embed a booking form on your own site",
        toggleChecked: true,
      },
    },
  ];
  it.each(cases)("$name", ({ platform, data: given, expected }) => {
    const state = channelState(platform, given);
    expect({
      enabled: state.enabled,
      unavailable: state.unavailable,
      detail: state.detail,
      toggleChecked: state.toggleChecked,
    }).toEqual(expected);
  });

  it("links the test e-mail with its subject and body encoded", () => {
    expect(testEmailLink("north@inbox.test")).toBe(
      "mailto:north@inbox.test?subject=Nobra%20test%20inquiry&body=Hi%2C%20I'd%20like%20to%20book%20a%20portrait%20session.",
    );
  });
});
