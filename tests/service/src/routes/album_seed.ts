// The album booking, made in code: a wedding of three collections and 300 edited photos with
// everything the album tools read (orientation, capture times across the day, scenes, scores,
// faces, descriptions, cull reasons, similar groups, warnings, couple and client flags), a few
// photos still waiting for analysis or failed, the client's 45 picks and an album to build.
import { type DrawnPhoto, drawnPhotoJpeg } from "../album_images.ts";
import type { ServiceRecord, ServiceState } from "../state.ts";

export const ALBUM_BOOKING_ID = "booking-album-wedding";
export const ALBUM_ID = "album-wedding";
export const ALBUM_PHOTO_COUNT = 300;
/** The one photo too small for a full page: 700 pixels wide. */
export const LOW_RESOLUTION_INDEX = 7;

/** "full": photos at their recorded size (benches); "small": a tenth of it (quick tests). */
export type AlbumImageSize = "full" | "small";

const OWNER = "user-ana";
const DAY = "2026-09-19";
const PER_COLLECTION = ALBUM_PHOTO_COUNT / 3;

const COLLECTIONS = [
  {
    id: "event-album-getting-ready",
    title: "Getting ready",
    from: "09:00",
    minutes: 150,
    scenes: ["getting_ready", "details", "portraits"],
  },
  {
    id: "event-album-ceremony",
    title: "Ceremony",
    from: "12:00",
    minutes: 120,
    scenes: ["processional", "vows", "rings", "recessional"],
  },
  {
    id: "event-album-reception",
    title: "Reception",
    from: "16:00",
    minutes: 420,
    scenes: ["first_dance", "speeches", "party", "cake_cutting"],
  },
];

const SHOT_TYPES = ["wide", "medium", "close_up", "detail"];
const CULL_REASONS = ["blurry", "eyes_closed", "bad_exposure", "recommended_cull"];
const TONES = ["warm", "neutral", "cool"];
/** The part of the day's story each collection tells. */
const ARC_ROLES = ["opening", "climax", "celebration"];

/** A number from 0 to 1 that is always the same for the same photo and purpose. */
function noise(index: number, salt: number): number {
  let x = (index + 1) * 374761393 + salt * 668265263;
  x = (x ^ (x >>> 13)) * 1274126177;
  x ^= x >>> 16;
  return (x >>> 0) / 4294967296;
}

const pad = (n: number) => String(n).padStart(4, "0");
export const albumFileName = (index: number) => `ALB_${pad(index + 1)}.jpg`;
const collectionOf = (index: number) => COLLECTIONS[Math.floor(index / PER_COLLECTION)];
const photoId = (index: number) => `${collectionOf(index).id}-p${pad(index + 1)}`;
const proofKey = (index: number) =>
  `bookings/${ALBUM_BOOKING_ID}/events/${collectionOf(index).id}/${albumFileName(index)}`;
const editedKey = (index: number) =>
  `bookings/${ALBUM_BOOKING_ID}/events/${collectionOf(index).id}/edited/${albumFileName(index)}`;

/** Width and height as recorded: every third photo portrait, a few square, one small. */
export function albumPhotoSize(index: number): { width: number; height: number } {
  if (index === LOW_RESOLUTION_INDEX) return { width: 700, height: 466 };
  if (index % 3 === 2) return { width: 4000, height: 6000 };
  if (index % 25 === 11) return { width: 5000, height: 5000 };
  return { width: 6000, height: 4000 };
}

/** The client's 45 picks: three in every twenty photos. */
export const isClientPick = (index: number) => [1, 8, 14].includes(index % 20);

/** The analysis state the seed starts with; "none" for a photo never sent to analysis. */
export function seededAnalysisStatus(index: number): "ready" | "pending" | "failed" | "none" {
  if (index % 50 === 49) return "pending";
  if (index % 60 === 33) return "none";
  if (index % 97 === 96) return "failed";
  return "ready";
}

function capturedAt(index: number): string {
  const collection = collectionOf(index);
  const [h, m] = collection.from.split(":").map(Number);
  const within = index % PER_COLLECTION;
  const offsetMs =
    ((h * 60 + m) * 60 + Math.round((within * collection.minutes * 60) / 100)) * 1000;
  return new Date(Date.parse(`${DAY}T00:00:00.000Z`) + offsetMs).toISOString();
}

const round = (n: number) => Math.round(n * 1000) / 1000;

function faceBoxes(index: number, count: number): ServiceRecord[] {
  return Array.from({ length: count }, (_, i) => ({
    x: round(0.15 + i * 0.25 + noise(index, 40 + i) * 0.05),
    y: round(0.2 + noise(index, 50 + i) * 0.2),
    w: 0.12,
    h: 0.16,
  }));
}

/** What analysis tells about the photo. */
export function albumPhotoAnalysis(index: number): ServiceRecord {
  const collection = collectionOf(index);
  const within = index % PER_COLLECTION;
  const scene = collection.scenes[Math.floor((within * collection.scenes.length) / PER_COLLECTION)];
  const emotion = Math.round(20 + noise(index, 1) * 80);
  const shotType = SHOT_TYPES[Math.floor(noise(index, 2) * SHOT_TYPES.length)];
  const faceCount = shotType === "detail" ? 0 : 1 + Math.floor(noise(index, 3) * 3);
  const boxes = faceBoxes(index, faceCount);
  const culled = noise(index, 4) < 0.1;
  const cullReason = culled ? CULL_REASONS[index % CULL_REASONS.length] : null;
  const clusterStart = index - (index % 20);
  const inCluster = index % 20 < 3;
  const couple = faceCount > 0 && noise(index, 5) < 0.55;
  const { width } = albumPhotoSize(index);
  return {
    scene,
    emotion_score: emotion,
    hero: emotion >= 90 && !culled,
    shot_type: shotType,
    story_rank: Math.round(noise(index, 6) * 100),
    recommended_usage: emotion >= 85 ? "full_page" : shotType === "detail" ? "detail" : "grid",
    face_count: faceCount,
    faces_direction: faceCount ? ["left", "center", "right"][index % 3] : null,
    face_boxes: boxes,
    primary_face_box: boxes[0] ?? null,
    hand_boxes: [],
    primary_hand_box: null,
    face_landmarks: [],
    subject_region: { x: 0.2, y: 0.15, w: 0.6, h: 0.7 },
    subject_focus: couple ? "couple" : faceCount ? "guests" : "detail",
    color_palette: [hexColor(index), "#ffffff"],
    arc_roles: [ARC_ROLES[Math.floor(index / PER_COLLECTION)]],
    dominant_tone: TONES[index % TONES.length],
    brightness: round(0.35 + noise(index, 7) * 0.5),
    composition_weight: round(noise(index, 8)),
    visual_complexity: round(noise(index, 9)),
    is_black_and_white: index % 41 === 40,
    has_text: false,
    description: `${scene.replace(/_/g, " ")}: ${shotType.replace(/_/g, " ")} shot${
      couple ? " of the couple" : faceCount ? " of the guests" : ""
    }`,
    moment_key: `${collection.id}-${scene}`,
    album_worthy: !culled,
    cull_reason: cullReason,
    quality_warnings: culled ? [cullReason] : width < 1000 ? ["low_resolution"] : [],
    duplicate_cluster_id: inCluster ? `similar-${pad(clusterStart + 1)}` : null,
    duplicate_cluster_size: inCluster ? 3 : 1,
    duplicate_cluster_best: inCluster && index % 20 === 0,
    couple_present: couple,
  };
}

function file(index: number, key: string, name: string): ServiceRecord {
  return {
    file_id: photoId(index),
    file_name: name,
    storage_key: key,
    selected: isClientPick(index),
    hearted: false,
    media_type: "image",
    captured_at: capturedAt(index),
    ...albumPhotoSize(index),
    sequence: index,
    album_analysis: albumPhotoAnalysis(index),
    analysis_status: seededAnalysisStatus(index),
  };
}

function collectionRecord(at: number): ServiceRecord {
  const collection = COLLECTIONS[at];
  const indexes = Array.from({ length: PER_COLLECTION }, (_, i) => at * PER_COLLECTION + i);
  return {
    _id: collection.id,
    booking_id: ALBUM_BOOKING_ID,
    owner_id: OWNER,
    title: collection.title,
    sortOrder: at,
    eventDate: DAY,
    eventTime: collection.from,
    files: indexes.map((i) => file(i, proofKey(i), albumFileName(i))),
    edited_files: indexes.map((i) =>
      file(i, editedKey(i), albumFileName(i).replace(".jpg", "_edit.jpg")),
    ),
    extra_files: [],
    selection_status: "delivered",
    selection_limit: 60,
    selection_locked: false,
    intended_for_album: true,
    delivered_at: "2026-10-01T10:00:00.000Z",
    selection_submitted_at: "2026-09-28T10:00:00.000Z",
    color_theme: null,
    custom_colors: null,
    music_source: null,
    updated_at: "2026-10-01T10:00:00.000Z",
    deliverables_payment_override: false,
    client_gallery_payment_lock: false,
    selection_by_email: [],
    liked_by_email: [],
    download_activity: [],
    album_cover: { storage_key: editedKey(indexes[0]), focal_x: 0.5, focal_y: 0.4 },
  };
}

/** The booking, its collections and its album, ready to seed. */
export function albumBookingRecords(imageSize: AlbumImageSize): Record<string, ServiceRecord[]> {
  const booking: ServiceRecord = {
    _id: ALBUM_BOOKING_ID,
    owner_id: OWNER,
    userId: OWNER,
    title: "Sofia & Tomás — Wedding",
    eventTitle: "Wedding",
    status: "delivered",
    bookingType: "shoot",
    bookingCode: "NL-2040",
    clientId: "client-lena",
    eventDate: DAY,
    eventTime: "09:00",
    eventEndTime: "23:00",
    isAllDay: false,
    eventLocation: "Sintra",
    calendarId: "cal-main",
    serviceIds: ["svc-wedding"],
    addOnIds: ["addon-album"],
    basePrice: 2400,
    // The wedding package with the album add-on.
    totalAmount: 2850,
    depositPercent: 30,
    amountPaid: 2850,
    paymentDueDate: DAY,
    invoiceNumber: null,
    invoiceSharedAt: null,
    payments: [
      {
        id: "pay-album-1",
        type: "deposit",
        amount: 855,
        method: "bank_transfer",
        paid_at: "2026-05-20T10:00:00.000Z",
      },
      {
        id: "pay-album-2",
        type: "balance",
        amount: 1995,
        method: "bank_transfer",
        paid_at: `${DAY}T08:00:00.000Z`,
      },
    ],
    workflowMode: "photo_selection",
    paymentMode: "pay_now",
    createdAt: "2026-05-20T10:00:00.000Z",
    extraDeliverableInvoices: [],
    gallery_settings: { requireDownloadPin: false, downloadPin: null },
    album_image_size: imageSize,
  };
  const album: ServiceRecord = {
    album_id: ALBUM_ID,
    booking_id: ALBUM_BOOKING_ID,
    owner_id: OWNER,
    source_event_ids: COLLECTIONS.map((c) => c.id),
    album_size: { preset: "12x12", width_in: 12, height_in: 12, orientation: "square" },
    max_pages: 40,
    title: "Sofia & Tomás",
    updated_at: "2026-10-02T10:00:00.000Z",
    draft: null,
    music: null,
    itinerary: null,
    versions: [],
    publish: { published: false, has_unpublished_changes: false, revision: 0 },
    proofing: { approval: null, comments: [] },
    jobs: [],
  };
  return {
    bookings: [booking],
    events: COLLECTIONS.map((_, at) => collectionRecord(at)),
    albums: [album],
  };
}

const KEY_PATTERN = new RegExp(
  `^bookings/${ALBUM_BOOKING_ID}/events/[a-z-]+/(?:edited/)?ALB_(\\d{4})(?:_edit)?\\.jpg$`,
);

function hexColor(index: number): string {
  // Hues spread round the wheel, mid light and saturation: the number stays readable.
  const hue = (index * 137.508) % 360;
  const [s, l] = [0.45, 0.45];
  const k = (n: number) => (n + hue / 30) % 12;
  const a = s * Math.min(l, 1 - l);
  const channel = (n: number) =>
    Math.round(255 * (l - a * Math.max(-1, Math.min(k(n) - 3, 9 - k(n), 1))));
  return `#${[0, 8, 4].map((n) => channel(n).toString(16).padStart(2, "0")).join("")}`;
}

/** How the photo stored under this key is drawn, or null when the key is not one of them. */
export function albumPhotoDrawing(key: string, imageSize: AlbumImageSize): DrawnPhoto | null {
  const match = KEY_PATTERN.exec(key);
  const index = match ? Number(match[1]) - 1 : -1;
  if (index < 0 || index >= ALBUM_PHOTO_COUNT) return null;
  const { width, height } = albumPhotoSize(index);
  const divisor = imageSize === "small" ? 10 : 1;
  return {
    width: Math.round(width / divisor),
    height: Math.round(height / divisor),
    color: hexColor(index),
    number: index + 1,
  };
}

/** The size the album booking's photos are drawn at; "small" when it is not seeded. */
export function albumImageSizeOf(state: ServiceState): AlbumImageSize {
  const booking = state.collection("bookings").find((b) => b._id === ALBUM_BOOKING_ID);
  return booking?.album_image_size === "full" ? "full" : "small";
}

/** The drawn JPEG of an album booking photo, no wider than `maxWidth`; null for other keys. */
export async function albumPhotoJpeg(
  state: ServiceState,
  key: string,
  maxWidth?: number | null,
): Promise<Buffer | null> {
  if (state.storage.objects.has(key)) return null;
  const drawing = albumPhotoDrawing(key, albumImageSizeOf(state));
  return drawing ? drawnPhotoJpeg(drawing, maxWidth) : null;
}
