// The studio's public page (portfolio), its media uploads, and the rate card's share links.
import type { RouteAnswer, RouteContext, RouteFamily } from "../router.ts";
import { leadCapture } from "./integrations.ts";
import { videoMp4Url } from "./media.ts";
import { settingsOf, withoutKey } from "./settings.ts";
import {
  bodyOf,
  fail,
  findIn,
  newId,
  nowIso,
  owned,
  remove,
  requireText,
  safeName,
  serviceUrl,
  signedStorageUrl,
  text,
  userId,
} from "./store.ts";
import type { ServiceRecord } from "../state.ts";

const IMAGE_TYPES = /^image\/(jpeg|png|webp|heic|heif)$/;
// Logos are drawn on the public page as plain pictures: no SVG (it can carry script).
const LOGO_TYPES = /^image\/(jpeg|png)$/;
const MAX_ITEMS = 14;
const SECTION_KEYS = ["hero", "about", "work", "rateCard", "inquiry"];
const TEXT_LIMITS: Record<string, number> = {
  bio: 2000,
  tagline: 200,
  studioName: 120,
  location: 200,
};

function portfolio(ctx: RouteContext): ServiceRecord {
  return settingsOf(ctx, "portfolios", () => ({
    portfolioPhotos: [],
    bio: "",
    tagline: "",
    studioName: ctx.user.studioName ?? null,
    location: ctx.user.location ?? null,
    portfolioEnabled: false,
    inquiryEnabled: false,
    inquirySlug: null,
    pageSections: [],
    theme: "light",
    logoUrl: null,
  }));
}

/** A video item whose bytes have arrived becomes playable. */
function markVideosReady(ctx: RouteContext, record: ServiceRecord): void {
  for (const item of (record.portfolioPhotos as ServiceRecord[] | undefined) ?? []) {
    const uid = text(item.streamUid);
    if (!uid || item.streamMp4Ready === true) continue;
    if (!ctx.state.storage.holds(`streams/${uid}`)) continue;
    Object.assign(item, {
      streamStatus: "ready",
      streamMp4Url: videoMp4Url(serviceUrl(ctx), uid),
      streamMp4Ready: true,
    });
  }
}

function portfolioAnswer(ctx: RouteContext, record: ServiceRecord): ServiceRecord {
  markVideosReady(ctx, record);
  const delivered = owned(ctx, "bookings").filter(
    (b) => b.status === "delivered" || b.status === "completed",
  ).length;
  // The Get in Touch switch and the page's address belong to lead capture.
  const inquiry = leadCapture(ctx);
  return {
    ...withoutKey(record),
    inquiryEnabled: inquiry.inquiryEnabled === true,
    inquirySlug: inquiry.inquirySlug ?? null,
    deliveredBookingsCount: delivered,
  };
}

function shareAnswer(ctx: RouteContext, share: ServiceRecord): ServiceRecord {
  const addOnIds = (share.add_on_ids as string[]) ?? [];
  const serviceIds = (share.service_ids as string[]) ?? [];
  return {
    public_id: share.public_id,
    title: share.title ?? null,
    share_url: `${serviceUrl(ctx)}/site/rates/${encodeURIComponent(String(share.public_id))}`,
    prices_visible: share.prices_visible === true,
    published_at: share.published_at,
    service_ids: share.service_ids,
    services: owned(ctx, "services")
      .filter((s) => serviceIds.includes(String(s._id)))
      .map((s) => ({ _id: s._id, name: s.name, basePrice: s.basePrice })),
    add_ons: owned(ctx, "addOns")
      .filter((a) => addOnIds.includes(String(a._id)))
      .map((a) => ({ _id: a._id, name: a.name, price: a.price })),
  };
}

function presign(ctx: RouteContext, folder: string, fileName: string): ServiceRecord {
  const storageKey = `portfolio/${userId(ctx)}/${folder}${newId("m")}-${safeName(fileName)}`;
  return { storageKey, presignedUrl: signedStorageUrl(ctx, storageKey) };
}

const PORTFOLIO_FIELDS = [
  "portfolioPhotos",
  "bio",
  "tagline",
  "studioName",
  "location",
  "portfolioEnabled",
  "pageSections",
  "rateCardPricesVisible",
  "rateCardAddOnsVisible",
  "whiteLabelEnabled",
  "theme",
  "logoUrl",
];

const findShare = (ctx: RouteContext) =>
  findIn(
    owned(ctx, "rateCardShares").map((s) => ({ ...s, id: s.public_id })),
    ctx.params.shareId,
    "Share link",
  );

const stored = (ctx: RouteContext, id: unknown) =>
  ctx.state.collection("rateCardShares").find((s) => s.public_id === id) as ServiceRecord;

function getMePortfolio(ctx: RouteContext): RouteAnswer {
  return [200, portfolioAnswer(ctx, portfolio(ctx))];
}

/** The photos and videos this studio may show: its own uploads and its own galleries' files. */
function ownMedia(ctx: RouteContext, record: ServiceRecord) {
  const keys = new Set<string>();
  const streams = new Set<string>();
  for (const item of (record.portfolioPhotos as ServiceRecord[] | undefined) ?? []) {
    if (text(item.storageKey)) keys.add(String(item.storageKey));
    if (text(item.posterStorageKey)) keys.add(String(item.posterStorageKey));
    if (text(item.streamUid)) streams.add(String(item.streamUid));
  }
  for (const s of owned(ctx, "portfolioStreams")) streams.add(String(s.uid));
  for (const event of owned(ctx, "events")) {
    for (const list of ["files", "edited_files", "extra_files"]) {
      for (const file of (event[list] as ServiceRecord[] | undefined) ?? []) {
        for (const field of ["storage_key", "poster_storage_key"]) {
          if (text(file[field])) keys.add(String(file[field]));
        }
        if (text(file.stream_uid)) streams.add(String(file.stream_uid));
      }
    }
  }
  const prefix = `portfolio/${userId(ctx)}/`;
  return {
    key: (value: unknown) =>
      value == null || keys.has(String(value)) || String(value).startsWith(prefix),
    stream: (value: unknown) => value == null || streams.has(String(value)),
  };
}

const inRange = (value: unknown, low: number, high: number) =>
  value == null ||
  (typeof value === "number" && Number.isFinite(value) && value >= low && value <= high);

function checkItems(ctx: RouteContext, record: ServiceRecord, items: unknown): void {
  if (!Array.isArray(items)) fail(400, "portfolioPhotos must be a list");
  if (items.length > MAX_ITEMS) fail(400, `A studio page holds at most ${MAX_ITEMS} items`);
  const own = ownMedia(ctx, record);
  for (const item of items as ServiceRecord[]) {
    if (!item || typeof item !== "object") fail(400, "Each item must be an object");
    if (item.mediaType !== "image" && item.mediaType !== "video") {
      fail(400, "mediaType must be image or video");
    }
    if (!text(item.storageKey) && !text(item.streamUid))
      fail(400, "An item needs a photo or video");
    if (
      !own.key(item.storageKey) ||
      !own.key(item.posterStorageKey) ||
      !own.stream(item.streamUid)
    ) {
      fail(403, "Only your own photos and videos can be shown");
    }
    for (const side of ["hero", "band"]) {
      for (const axis of ["X", "Y"]) {
        if (!inRange(item[`${side}Focal${axis}`], 0, 1)) fail(400, "Focal points run from 0 to 1");
      }
      if (!inRange(item[`${side}FocalScale`], 1, 3)) fail(400, "Zoom runs from 1 to 3");
    }
  }
  const list = items as ServiceRecord[];
  if (list.filter((i) => i.isHero === true).length > 1) fail(400, "Only one hero");
  if (list.filter((i) => i.isBand === true).length > 1) fail(400, "Only one band");
}

function checkPortfolioBody(ctx: RouteContext, record: ServiceRecord, body: ServiceRecord): void {
  for (const [field, limit] of Object.entries(TEXT_LIMITS)) {
    const value = body[field];
    if (!(field in body) || value === null) continue;
    if (typeof value !== "string") fail(400, `${field} must be text`);
    if (value.length > limit) fail(400, `${field} is limited to ${limit} characters`);
  }
  if ("theme" in body && body.theme !== "light" && body.theme !== "dark") {
    fail(400, "theme must be light or dark");
  }
  if ("pageSections" in body) {
    const sections = body.pageSections;
    if (
      !Array.isArray(sections) ||
      sections.some((s) => !s || !SECTION_KEYS.includes(s.key) || typeof s.visible !== "boolean")
    ) {
      fail(400, "pageSections must list known sections");
    }
  }
  if ("logoUrl" in body && body.logoUrl != null) {
    if (!String(body.logoUrl).startsWith(`portfolio/${userId(ctx)}/logo/`)) {
      fail(403, "Only your own logo can be shown");
    }
  }
  if ("portfolioPhotos" in body) checkItems(ctx, record, body.portfolioPhotos);
}

function putMePortfolio(ctx: RouteContext): RouteAnswer {
  const body = bodyOf(ctx);
  const record = portfolio(ctx);
  checkPortfolioBody(ctx, record, body);
  for (const key of PORTFOLIO_FIELDS) if (key in body) record[key] = body[key];
  return [200, portfolioAnswer(ctx, record)];
}

function postMePortfolioDraftBio(ctx: RouteContext): RouteAnswer {
  const record = portfolio(ctx);
  const name = text(record.studioName) ?? text(ctx.user.studioName);
  if (!name) return [200, { bio: "" }];
  const place = text(record.location) ? ` based in ${text(record.location)}` : "";
  return [
    200,
    { bio: `${name} is a photography studio${place}. We tell your story as it happens.` },
  ];
}

function postMePortfolioPresign(ctx: RouteContext): RouteAnswer {
  const body = bodyOf(ctx);
  const fileName = requireText(body, "fileName", "fileName is required");
  const type = requireText(body, "contentType", "contentType is required");
  if (!IMAGE_TYPES.test(type)) fail(400, "Only photos can be added here");
  return [200, presign(ctx, "", fileName)];
}

function postMePortfolioLogoPresign(ctx: RouteContext): RouteAnswer {
  const type = requireText(bodyOf(ctx), "contentType", "contentType is required");
  if (!LOGO_TYPES.test(type)) fail(400, "The logo must be a PNG or JPEG picture");
  return [200, presign(ctx, "logo/", `logo.${type.split("/")[1]}`)];
}

function postMePortfolioVideoDirectUpload(ctx: RouteContext): RouteAnswer {
  const file = bodyOf(ctx).file as ServiceRecord | undefined;
  const mime = text(file?.mime_type);
  if (!file || !text(file.name) || typeof file.size !== "number" || !mime) {
    fail(400, "file needs name, size and mime_type");
  }
  if (!mime.startsWith("video/")) fail(400, "Only videos can be uploaded here");
  const uid = newId("stream");
  const stream = ctx.state.storage.createStream(uid, file.size as number);
  ctx.state.collection("portfolioStreams").push({ uid, owner_id: userId(ctx) });
  return [
    200,
    {
      stream_uid: uid,
      upload_url: signedStorageUrl(ctx, stream.key, "stream"),
      tus_threshold_bytes: ctx.state.config.portfolioTusThresholdBytes,
      mime_type: mime,
    },
  ];
}

function getMeRateCardShares(ctx: RouteContext): RouteAnswer {
  return [200, { shares: owned(ctx, "rateCardShares").map((share) => shareAnswer(ctx, share)) }];
}

function postMeRateCardShares(ctx: RouteContext): RouteAnswer {
  const body = bodyOf(ctx);
  const serviceIds = Array.isArray(body.serviceIds) ? body.serviceIds : [];
  const addOnIds = Array.isArray(body.addOnIds) ? body.addOnIds : [];
  if (serviceIds.length === 0 && addOnIds.length === 0) {
    fail(400, "Pick at least one item to share");
  }
  const share: ServiceRecord = {
    public_id: newId("rc"),
    owner_id: userId(ctx),
    title: text(body.title),
    service_ids: serviceIds,
    add_on_ids: addOnIds,
    prices_visible: body.pricesVisible !== false,
    published_at: nowIso(ctx.state),
  };
  ctx.state.collection("rateCardShares").push(share);
  return [201, shareAnswer(ctx, share)];
}

function patchMeRateCardShare(ctx: RouteContext): RouteAnswer {
  const share = stored(ctx, findShare(ctx).public_id);
  const visible = bodyOf(ctx).pricesVisible;
  if (typeof visible !== "boolean") fail(400, "pricesVisible must be true or false");
  share.prices_visible = visible;
  return [200, shareAnswer(ctx, share)];
}

function deleteMeRateCardShare(ctx: RouteContext): RouteAnswer {
  remove(ctx.state, "rateCardShares", stored(ctx, findShare(ctx).public_id));
  return [204, undefined];
}

export const studioPageRoutes: RouteFamily = (router) => {
  router.get("/me/portfolio", getMePortfolio);
  router.put("/me/portfolio", putMePortfolio);
  router.post("/me/portfolio/draft-bio", postMePortfolioDraftBio);
  router.post("/me/portfolio/presign", postMePortfolioPresign);
  router.post("/me/portfolio/logo/presign", postMePortfolioLogoPresign);
  router.post("/me/portfolio/video/direct-upload", postMePortfolioVideoDirectUpload);
  router.get("/me/rate-card-shares", getMeRateCardShares);
  router.post("/me/rate-card-shares", postMeRateCardShares);
  router.patch("/me/rate-card-shares/:shareId", patchMeRateCardShare);
  router.delete("/me/rate-card-shares/:shareId", deleteMeRateCardShare);
};
