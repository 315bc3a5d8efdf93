// The studio's public page (portfolio), its media uploads, and the rate card's share links.
import type { RouteAnswer, RouteContext, RouteFamily } from "../router.ts";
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

const TUS_THRESHOLD_BYTES = 200 * 1024 * 1024;
const IMAGE_TYPES = /^image\/(jpeg|png|webp|heic|heif)$/;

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

function portfolioAnswer(ctx: RouteContext, record: ServiceRecord): ServiceRecord {
  const delivered = owned(ctx, "bookings").filter(
    (b) => b.status === "delivered" || b.status === "completed",
  ).length;
  return { ...withoutKey(record), deliveredBookingsCount: delivered };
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
  "inquiryEnabled",
  "inquirySlug",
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

function putMePortfolio(ctx: RouteContext): RouteAnswer {
  const body = bodyOf(ctx);
  const record = portfolio(ctx);
  if ("bio" in body && typeof body.bio === "string" && body.bio.length > 2000) {
    fail(400, "The About text is limited to 2,000 characters");
  }
  if ("portfolioPhotos" in body && !Array.isArray(body.portfolioPhotos)) {
    fail(400, "portfolioPhotos must be a list");
  }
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
  if (!IMAGE_TYPES.test(type) && type !== "image/svg+xml") fail(400, "The logo must be an image");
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
  return [
    200,
    {
      stream_uid: uid,
      upload_url: signedStorageUrl(ctx, `streams/${uid}`),
      tus_threshold_bytes: TUS_THRESHOLD_BYTES,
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
