// Routes outside the API, as the other hosts of the product serve them: the update manifest
// and its package, a sample gallery's files for download jobs, and the web site's privacy
// page. Tests arrange the release and the files through the control API.
import type { ServerResponse } from "node:http";
import { crc32, deflateSync } from "node:zlib";
import { sleep } from "../http.ts";
import type { RouteAnswer, RouteContext, RouteFamily, RouteHandler } from "../router.ts";
import type { ServiceRecord, ServiceState } from "../state.ts";

export const MANIFEST_PATH = "/updater/latest.json";
export const PACKAGE_PATH = "/updater/packages";
export const GALLERY_FILES_PATH = "/files/gallery";
export const PRIVACY_PATH = "/privacy.html";
export const SAMPLE_GALLERY_SIZE = 20;

/** What the manifest offers; by default the application's own version, so nothing is new. */
export interface Release {
  version: string;
  notes: string;
  pubDate: string;
  platform: string;
  signature: string;
  packageName: string;
  /** The package's bytes, Base64. */
  package: string;
  /** A status other than 200 makes the manifest fail with it. */
  manifestStatus: number;
  /** Pause between 64 KiB pieces of the package, so a download shows its progress. */
  chunkDelayMs: number;
}

export interface GalleryFilesSettings {
  /** Pause before each file is answered, so a job can be cancelled half-way. */
  delayMs: number;
  /** File names answered with 404. */
  failing: string[];
}

const defaultRelease = (): Release => ({
  version: "0.5.3",
  notes: "",
  pubDate: "2025-01-01T00:00:00Z",
  platform: "linux-x86_64",
  signature: "",
  packageName: "nobra_0.5.3_amd64.tar.gz",
  package: "",
  manifestStatus: 200,
  chunkDelayMs: 0,
});

const defaultGalleryFiles = (): GalleryFilesSettings => ({ delayMs: 0, failing: [] });

// Both settings live in a collection, so a reset of the service resets them too.
const SETTINGS_COLLECTION = "site_settings";
const RELEASE_ID = "update-release";
const GALLERY_FILES_ID = "gallery-files";

function readSettings<T extends object>(state: ServiceState, id: string, defaults: () => T): T {
  const record = state.collection(SETTINGS_COLLECTION).find((r) => r._id === id);
  return { ...defaults(), ...(record?.value as Partial<T> | undefined) };
}

function writeSettings(state: ServiceState, id: string, value: object): void {
  state.seed({ [SETTINGS_COLLECTION]: [{ _id: id, value } as ServiceRecord] });
}

export const releaseOf = (state: ServiceState) => readSettings(state, RELEASE_ID, defaultRelease);
export const galleryFilesOf = (state: ServiceState) =>
  readSettings(state, GALLERY_FILES_ID, defaultGalleryFiles);

export function sampleFileName(index: number): string {
  return `photo-${String(index).padStart(2, "0")}.png`;
}

const SAMPLE_NAMES = Array.from({ length: SAMPLE_GALLERY_SIZE }, (_, i) => sampleFileName(i + 1));

function pngChunk(type: string, data: Buffer): Buffer {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, "ascii"), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

/** A small real picture, a different colour for each file. */
export function samplePng(index: number, width = 96, height = 64): Buffer {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8; // bits per sample
  header[9] = 2; // RGB
  const hue = (index * 47) % 256;
  const row = Buffer.alloc(1 + width * 3);
  for (let x = 0; x < width; x++) {
    row[1 + x * 3] = hue;
    row[2 + x * 3] = (x * 255) / width;
    row[3 + x * 3] = 255 - hue;
  }
  const pixels = Buffer.concat(Array.from({ length: height }, () => row));
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    pngChunk("IHDR", header),
    pngChunk("IDAT", deflateSync(pixels)),
    pngChunk("IEND", Buffer.alloc(0)),
  ]);
}

/** The address this service was reached at, for links in its answers. */
function origin(ctx: RouteContext): string {
  const host = ctx.req.headers.host;
  return `http://${host && /^[\w.:[\]-]+$/.test(host) ? host : "127.0.0.1"}`;
}

function sendBytes(res: ServerResponse, type: string, bytes: Buffer): void {
  res.writeHead(200, {
    "Content-Type": type,
    "Content-Length": String(bytes.length),
    "Cache-Control": "no-store",
  });
  res.end(bytes);
}

const PACKAGE_PIECE = 64 * 1024;

async function sendPackage(res: ServerResponse, bytes: Buffer, delayMs: number): Promise<void> {
  res.writeHead(200, {
    "Content-Type": "application/octet-stream",
    "Content-Length": String(bytes.length),
    "Cache-Control": "no-store",
  });
  for (let at = 0; at < bytes.length && !res.destroyed; at += PACKAGE_PIECE) {
    if (at > 0 && delayMs > 0) await sleep(delayMs);
    res.write(bytes.subarray(at, at + PACKAGE_PIECE));
  }
  res.end();
}

const manifest: RouteHandler = (ctx) => {
  const release = releaseOf(ctx.state);
  if (release.manifestStatus !== 200) {
    return [release.manifestStatus, { error: "Update server unavailable" }];
  }
  return [
    200,
    {
      version: release.version,
      notes: release.notes,
      pub_date: release.pubDate,
      platforms: {
        [release.platform]: {
          signature: release.signature,
          url: `${origin(ctx)}${PACKAGE_PATH}/${encodeURIComponent(release.packageName)}`,
        },
      },
    },
  ];
};

const packageFile: RouteHandler = async ({ state, params, res }) => {
  const release = releaseOf(state);
  if (params.name !== release.packageName || release.package === "") {
    return [404, { error: "No such package" }];
  }
  await sendPackage(res, Buffer.from(release.package, "base64"), release.chunkDelayMs);
};

const galleryList: RouteHandler = (ctx) => [
  200,
  SAMPLE_NAMES.map((name) => ({
    url: `${origin(ctx)}${GALLERY_FILES_PATH}/${name}`,
    file_name: name,
  })),
];

const galleryFile: RouteHandler = async ({ state, params, res }) => {
  const index = SAMPLE_NAMES.indexOf(params.name);
  const settings = galleryFilesOf(state);
  if (settings.delayMs > 0) await sleep(settings.delayMs);
  if (index < 0 || settings.failing.includes(params.name)) return [404, { error: "Not found" }];
  sendBytes(res, "image/png", samplePng(index + 1));
};

const PRIVACY_PAGE = `<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>Nobra — Privacy Policy</title></head>
<body><h1>Privacy Policy</h1><p>The local studio service's stand-in for the product site.</p></body></html>
`;

function getPrivacy({ res }: RouteContext): RouteAnswer {
  return sendBytes(res, "text/html; charset=utf-8", Buffer.from(PRIVACY_PAGE));
}

type Body = Record<string, unknown>;
type Check = (value: unknown) => boolean;

const isText: Check = (value) => typeof value === "string";
const RELEASE_FIELDS: Record<keyof Release, Check> = {
  version: (value) => isText(value) && (value as string).trim() !== "",
  notes: isText,
  pubDate: isText,
  platform: (value) => isText(value) && (value as string) !== "",
  signature: isText,
  // A single path segment: the package is served under this name.
  packageName: (value) => isText(value) && /^[\w.-]+$/.test(value as string),
  package: (value) => isText(value) && /^[A-Za-z0-9+/]*={0,2}$/.test(value as string),
  manifestStatus: (value) =>
    Number.isInteger(value) && (value as number) >= 200 && (value as number) <= 599,
  chunkDelayMs: (value) => typeof value === "number" && value >= 0 && value <= 60_000,
};

/** Only the known fields, each checked; the first bad one is named in the error. */
function releaseChanges(body: Body): Partial<Release> | string {
  const changes: Record<string, unknown> = {};
  for (const [key, value] of Object.entries(body)) {
    const check = RELEASE_FIELDS[key as keyof Release];
    if (!check) return `Unknown release field: ${key}`;
    if (!check(value)) return `Bad value for ${key}`;
    changes[key] = value;
  }
  return changes as Partial<Release>;
}

function releaseSummary(release: Release) {
  const { package: bytes, ...rest } = release;
  return { ...rest, packageSize: Buffer.from(bytes, "base64").length };
}

function getUpdater({ state }: RouteContext): RouteAnswer {
  return [200, releaseSummary(releaseOf(state))];
}

function postUpdater({ state, body }: RouteContext): RouteAnswer {
  if (typeof body !== "object" || body === null) return [400, { error: "Give a JSON object" }];
  const changes = releaseChanges(body as Body);
  if (typeof changes === "string") return [400, { error: changes }];
  const release = { ...releaseOf(state), ...changes };
  writeSettings(state, RELEASE_ID, release);
  return [200, releaseSummary(release)];
}

function getGalleryFiles2({ state }: RouteContext): RouteAnswer {
  return [200, galleryFilesOf(state)];
}

function postGalleryFiles({ state, body }: RouteContext): RouteAnswer {
  const { delayMs, failing } = (body ?? {}) as Body;
  const next = galleryFilesOf(state);
  if (delayMs !== undefined) {
    if (typeof delayMs !== "number" || delayMs < 0 || delayMs > 60_000) {
      return [400, { error: "delayMs is 0 to 60000" }];
    }
    next.delayMs = delayMs;
  }
  if (failing !== undefined) {
    if (!Array.isArray(failing) || !failing.every(isText)) {
      return [400, { error: "failing is a list of file names" }];
    }
    next.failing = failing as string[];
  }
  writeSettings(state, GALLERY_FILES_ID, next);
  return [200, next];
}

export const siteRoutes: RouteFamily = (router) => {
  router.get(MANIFEST_PATH, manifest, { public: true });
  router.get(`${PACKAGE_PATH}/:name`, packageFile, { public: true });
  router.get(GALLERY_FILES_PATH, galleryList, { public: true });
  router.get(`${GALLERY_FILES_PATH}/:name`, galleryFile, { public: true });
  router.get(PRIVACY_PATH, getPrivacy, { public: true });
};

export const siteControlRoutes: RouteFamily = (router) => {
  router.get("/updater", getUpdater);
  router.post("/updater", postUpdater);
  router.get("/gallery-files", getGalleryFiles2);
  router.post("/gallery-files", postGalleryFiles);
};
