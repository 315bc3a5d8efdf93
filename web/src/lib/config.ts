// Build-time settings of the page. The native build passes them as VITE_* variables; test and
// demo builds point every address at the local studio service on loopback.
// Outside Vite (benchmarks under Node) there are no build settings: the defaults apply.
const env: Partial<ImportMetaEnv> = import.meta.env ?? {};

const localService = "http://127.0.0.1:47800";

export const config = {
  apiBase: env.VITE_API_BASE ?? `${localService}/api`,
  galleryBase: env.VITE_GALLERY_BASE ?? `${localService}/site`,
  imageCdnBase: env.VITE_IMAGE_CDN_BASE ?? `${localService}/cdn`,
  videoCdnBase: env.VITE_VIDEO_CDN_BASE ?? `${localService}/video`,
  updateManifestUrl: env.VITE_UPDATE_MANIFEST_URL ?? `${localService}/updater/latest.json`,
  // The product's own web site (privacy policy and the like).
  websiteBase: env.VITE_WEBSITE_BASE ?? localService,
  instagramDmBase: env.VITE_INSTAGRAM_DM_BASE ?? "https://ig.me/m/",
  appVersion: env.VITE_APP_VERSION ?? "0.5.3",
  // Host of the former web application whose share links are rewritten to the gallery site.
  legacyWebHost: env.VITE_LEGACY_WEB_HOST ?? "app.nobra.studio",
  // Profile pictures from these sites expire and cannot be shown (subdomains included).
  blockedAvatarDomains: ["instagram.com", "cdninstagram.com", "facebook.com", "fbcdn.net"],
  schedulingEnabled: env.VITE_SCHEDULING_ENABLED === "1",
} as const;

export const API_BASE = config.apiBase;
export const GALLERY_BASE = config.galleryBase;
export const IMAGE_CDN_BASE = config.imageCdnBase;
