// Lead capture (the inquiry form and address) and outside channels: their state, switches,
// and connect pages. A connect page here signs the channel in at once and returns to the
// application by its link, as the provider's page would after the user agrees.
import { randomBytes } from "node:crypto";
import type { RouteAnswer, RouteContext, RouteFamily } from "../router.ts";
import type { ServiceRecord } from "../state.ts";
import { settingsOf, withoutKey } from "./settings.ts";
import { bodyOf, fail, nowIso, owned, serviceUrl, userId } from "./store.ts";

const PLATFORMS = ["instagram", "whatsapp", "google-calendar", "microsoft-calendar"];
const HANDLES: Record<string, string> = {
  instagram: "northlight.studio",
  whatsapp: "+351 910 000 000",
  "google-calendar": "calendar@northlight.test",
  "microsoft-calendar": "calendar@northlight.test",
};

export function leadCapture(ctx: RouteContext): ServiceRecord {
  return settingsOf(ctx, "leadCapture", () => ({
    inquiryEnabled: false,
    inquirySlug: String(ctx.user._id),
    inquiryEmailAddress: `${String(ctx.user._id)}@inbox.nobra.test`,
    gmailForwardPending: null,
    gmailForwardConfirmed: false,
  }));
}

function leadCaptureAnswer(ctx: RouteContext) {
  const record = leadCapture(ctx);
  const url = `${serviceUrl(ctx)}/site/studio/${encodeURIComponent(String(record.inquirySlug))}/inquire`;
  return {
    ...withoutKey(record),
    inquiryPublicUrl: url,
    inquiryEmbedSnippet: `<iframe src="${url}" title="Inquiry form" width="100%" height="640"></iframe>`,
  };
}

/** Paths name a channel with hyphens; its records carry the key with underscores. */
const recordKey = (platform: string) => platform.replace(/-/g, "_");

function integration(ctx: RouteContext, pathKey: string, ownerId = userId(ctx)): ServiceRecord {
  const platform = recordKey(pathKey);
  const list = ctx.state.collection("integrations");
  let found = list.find((i) => i.owner_id === ownerId && i.platform === platform);
  if (!found) {
    found = {
      owner_id: ownerId,
      platform,
      isConnected: false,
      platformHandle: null,
      lastSyncAt: null,
    };
    list.push(found);
  }
  return found;
}

function platformOf(ctx: RouteContext): string {
  const platform = ctx.params.platform;
  return PLATFORMS.includes(platform) ? platform : fail(404, "Unknown integration");
}

const channels = (ctx: RouteContext) => owned(ctx, "integrationChannels").map((c) => withoutKey(c));

function getLeadCapture(ctx: RouteContext): RouteAnswer {
  return [200, leadCaptureAnswer(ctx)];
}

function patchLeadCapture(ctx: RouteContext): RouteAnswer {
  const enabled = bodyOf(ctx).inquiryEnabled;
  if (typeof enabled !== "boolean") fail(400, "inquiryEnabled must be true or false");
  leadCapture(ctx).inquiryEnabled = enabled;
  return [200, leadCaptureAnswer(ctx)];
}

function postLeadCaptureGmailForwardConfirmed(ctx: RouteContext): RouteAnswer {
  Object.assign(leadCapture(ctx), { gmailForwardPending: null, gmailForwardConfirmed: true });
  return [200, leadCaptureAnswer(ctx)];
}

function getIntegrations(ctx: RouteContext): RouteAnswer {
  return [200, PLATFORMS.map((p) => withoutKey(integration(ctx, p)))];
}

function getIntegrationsChannels(ctx: RouteContext): RouteAnswer {
  return [200, { channels: channels(ctx) }];
}

function patchIntegrationPause(ctx: RouteContext): RouteAnswer {
  const hidden = bodyOf(ctx).hidden;
  if (typeof hidden !== "boolean") fail(400, "hidden must be true or false");
  if (!PLATFORMS.includes(ctx.params.channel.replace(/_/g, "-"))) fail(404, "Unknown channel");
  const platform = recordKey(ctx.params.channel);
  let channel = owned(ctx, "integrationChannels").find((c) => c.platform === platform);
  if (!channel) {
    // A channel the studio never switched has no record yet: the first switch makes it.
    channel = { owner_id: userId(ctx), platform, hidden, enabled: !hidden };
    ctx.state.collection("integrationChannels").push(channel);
  }
  channel.hidden = hidden;
  channel.enabled = !hidden;
  return [200, { channels: channels(ctx) }];
}

function getIntegrationConnect(ctx: RouteContext): RouteAnswer {
  const platform = platformOf(ctx);
  if (ctx.query.get("redirect_scheme") !== "desktop") fail(400, "Unsupported redirect scheme");
  const state = randomBytes(16).toString("base64url");
  ctx.state.collection("connectStates").push({ state, platform, user_id: userId(ctx) });
  return [200, { url: `${serviceUrl(ctx)}/api/integrations/${platform}/authorize?state=${state}` }];
}

function getIntegrationAuthorize(ctx: RouteContext): RouteAnswer {
  const platform = platformOf(ctx);
  const list = ctx.state.collection("connectStates");
  const at = list.findIndex((s) => s.state === ctx.query.get("state") && s.platform === platform);
  if (at < 0) return [400, { error: "This connect link has expired" }];
  const [grant] = list.splice(at, 1);
  Object.assign(integration(ctx, platform, String(grant.user_id)), {
    isConnected: true,
    platformHandle: HANDLES[platform],
    lastSyncAt: nowIso(ctx.state),
  });
  ctx.res.writeHead(302, {
    Location: `nobra://integrations/${platform}/connected`,
    "Cache-Control": "no-store",
  });
  ctx.res.end();
}

function postIntegrationDisconnect(ctx: RouteContext): RouteAnswer {
  // Disconnecting a channel that is not connected changes nothing and is not an error.
  Object.assign(integration(ctx, platformOf(ctx)), {
    isConnected: false,
    platformHandle: null,
  });
  return [204, undefined];
}

export const integrationRoutes: RouteFamily = (router) => {
  router.get("/lead-capture", getLeadCapture);
  router.patch("/lead-capture", patchLeadCapture);
  router.post("/lead-capture/gmail-forward-confirmed", postLeadCaptureGmailForwardConfirmed);
  router.get("/integrations", getIntegrations);
  router.get("/integrations/channels", getIntegrationsChannels);
  router.patch("/integrations/:channel/pause", patchIntegrationPause);
  router.get("/integrations/:platform/connect", getIntegrationConnect);
  router.get("/integrations/:platform/authorize", getIntegrationAuthorize, { public: true });
  router.post("/integrations/:platform/disconnect", postIntegrationDisconnect);
};
