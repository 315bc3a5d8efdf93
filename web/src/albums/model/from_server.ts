// Reading the service's album format (and the older sections format) into a document.
import { BACK_COVER_BACKGROUND, COVER_TITLES, normalizeCoverOrder } from "./covers";
import { autoCropForPhoto, defaultCrop } from "./crop";
import { newLayerId, newSpreadId } from "./ids";
import { withFrameLayers } from "./layers";
import type { PhotoMap } from "./page_layout";
import { mergeAlbumPhotos, photoIndex } from "./photos";
import { albumSizeFromRecord } from "./size_records";
import { legacyFrameBounds, pageToSpreadRect, slotBounds, spreadSlotBounds } from "./slots";
import { bookGap, newFrame } from "./spreads";
import {
  legacyLayoutCapacity,
  legacyLayoutForCount,
  PAGE_BACKGROUND_WHITE,
  slotFrameRole,
  templateFit,
  templateSlots,
} from "./templates";
import {
  isFiniteNumber,
  readAdjustments,
  readBlendMode,
  readBounds,
  readColour,
  readCropRect,
  readMask,
  readOpacity,
  readPageNumbers,
  readText,
} from "./untrusted";
import type {
  AlbumDocument,
  AlbumLayout,
  StoredAlbumLayout,
  AlbumLayoutCover,
  AlbumLayoutLayer,
  AlbumLayoutPage,
  AlbumLayoutSpread,
  AlbumPhoto,
  AlbumSpread,
  CoverRole,
  FrameLayer,
  GapValue,
  PageSide,
  SpreadFrame,
} from "./types";

/** What a conversion built, with the photos it could not place (listed as unused). */
interface Read<T> {
  value: T;
  unplacedPhotoIds: string[];
}

const photoIdOf = (value: unknown) => (typeof value === "string" && value ? value : null);

/**
 * A stored photo's crop in a frame: the stored part of the photo when there is one (kept even for
 * a photo missing from the album's list, so that saving writes it back unchanged), else the photo
 * centred in the frame, else the frame's crop.
 */
function cropFromStored(photo: AlbumPhoto | undefined, frame: SpreadFrame, stored: unknown) {
  const rect = readCropRect(stored);
  if (rect) return autoCropForPhoto(photo ?? {}, frame, rect);
  return photo ? autoCropForPhoto(photo, frame) : frame.crop;
}

/** Service layers as frame layers, each photo's crop centred on the stored part of the photo. */
export function applyServerLayers(
  frame: SpreadFrame,
  layers: readonly AlbumLayoutLayer[] | undefined,
  photos: PhotoMap,
): SpreadFrame {
  if (!Array.isArray(layers) || layers.length === 0) return frame;
  const read = layers.map((layer): FrameLayer => {
    const photoId = photoIdOf(layer?.photo_id);
    const photo = photoId ? photos.get(photoId) : undefined;
    const mask = readMask(layer?.mask);
    return {
      id: newLayerId(),
      photoId,
      crop: cropFromStored(photo, frame, layer?.crop),
      adjustments: readAdjustments(layer?.adjustments),
      blendMode: readBlendMode(layer?.blend_mode),
      opacity: readOpacity(layer?.opacity),
      visible: typeof layer?.visible === "boolean" ? layer.visible : true,
      ...(mask ? { mask } : {}),
    };
  });
  return withFrameLayers(frame, read);
}

interface StoredPhotoPlace {
  photo_id?: unknown;
  crop?: unknown;
  layers?: AlbumLayoutLayer[];
}

function placedFrame(
  frame: SpreadFrame,
  stored: StoredPhotoPlace | undefined,
  photos: PhotoMap,
): SpreadFrame {
  const photoId = photoIdOf(stored?.photo_id);
  const photo = photoId ? photos.get(photoId) : undefined;
  const crop = cropFromStored(photo, frame, stored?.crop);
  return applyServerLayers({ ...frame, photoId, crop }, stored?.layers, photos);
}

export function coverSpreadFromServer(
  cover: AlbumLayoutCover,
  role: CoverRole,
  photos: PhotoMap,
): AlbumSpread {
  const layout = readText(cover.layout) || "cover_full_bleed";
  const frame = placedFrame(
    newFrame(null, "hero", {
      slot: "main",
      pageSide: "cover",
      bounds: slotBounds(layout, "main"),
      crop: defaultCrop(templateFit(layout)),
    }),
    cover,
    photos,
  );
  const back = role === "back-cover";
  const aiSig = readText(cover.ai_sig);
  return {
    id: newSpreadId(),
    title: COVER_TITLES[role],
    isCover: true,
    ...(back ? { pageRole: "back-cover" as const } : {}),
    coverPageCoords: true,
    coverLayout: layout,
    ...(cover.locked === true ? { locked: true } : {}),
    ...(aiSig ? { aiSig, origin: "ai" as const } : {}),
    layout: "custom",
    backgroundColor: readColour(
      cover.background_color,
      back ? BACK_COVER_BACKGROUND : PAGE_BACKGROUND_WHITE,
    ),
    frames: [frame],
  };
}

/**
 * One frame per template slot, holding the stored slot of that name. Stored slots whose name the
 * template lacks (or repeats) take the template's free slots; what still finds none is unplaced.
 */
export function framesFromServerPage(
  page: AlbumLayoutPage | undefined,
  side: PageSide,
  templateId: string,
  gap: GapValue,
  photos: PhotoMap,
): Read<SpreadFrame[]> {
  const stored = Array.isArray(page?.slots)
    ? page.slots.filter((slot) => slot && typeof slot === "object")
    : [];
  const slots = templateSlots(templateId);
  const byName = new Map<string, (typeof stored)[number]>();
  const strays: typeof stored = [];
  for (const entry of stored) {
    const name = readText(entry.slot);
    if (name && slots.includes(name) && !byName.has(name)) byName.set(name, entry);
    else strays.push(entry);
  }
  const fit = templateFit(templateId);
  const frames = slots.map((slot) => {
    const entry = byName.get(slot) ?? (strays.length ? strays.shift() : undefined);
    const pageBounds = entry && byName.get(slot) === entry ? readBounds(entry.bounds) : null;
    const bounds = pageBounds
      ? templateId === "panorama_spread"
        ? pageBounds
        : pageToSpreadRect(side, pageBounds)
      : spreadSlotBounds(side, templateId, slot, gap);
    const frame = newFrame(null, slotFrameRole(slot), {
      slot,
      pageSide: side,
      bounds,
      crop: defaultCrop(fit),
    });
    return entry ? placedFrame(frame, entry, photos) : frame;
  });
  const unplacedPhotoIds = strays
    .map((entry) => photoIdOf(entry.photo_id))
    .filter((id): id is string => id !== null);
  return { value: frames, unplacedPhotoIds };
}

const firstSlotPhoto = (page: AlbumLayoutPage | undefined) =>
  Array.isArray(page?.slots) ? photoIdOf(page.slots[0]?.photo_id) : null;

export function spreadFromServer(
  stored: AlbumLayoutSpread,
  gap: GapValue,
  photos: PhotoMap,
): Read<AlbumSpread> {
  let leftLayout = readText(stored.left?.layout) || "single_full_bleed";
  let rightLayout = readText(stored.right?.layout) || "single_full_bleed";
  if (leftLayout === "panorama_spread" && rightLayout === "panorama_spread") {
    const left = firstSlotPhoto(stored.left);
    const right = firstSlotPhoto(stored.right);
    if (left && right && left !== right) leftLayout = rightLayout = "single_full_bleed";
  }
  const left = framesFromServerPage(stored.left, "left", leftLayout, gap, photos);
  const right = framesFromServerPage(stored.right, "right", rightLayout, gap, photos);
  // The seeded draft's older shape names its photos without pages: they stay in the album.
  const listed = Array.isArray(stored.photo_ids)
    ? stored.photo_ids.filter((id) => photoIdOf(id))
    : [];
  const aiSig = readText(stored.ai_sig);
  const section = readText(stored.section);
  const pageNumbers = readPageNumbers(stored.page_numbers);
  const spread: AlbumSpread = {
    id: readText(stored.key) || readText(stored.id) || newSpreadId(),
    ...(stored.locked === true ? { locked: true } : {}),
    ...(aiSig ? { aiSig, origin: "ai" as const } : {}),
    ...(section !== undefined ? { title: section, section } : {}),
    ...(isFiniteNumber(stored.spread_index) ? { spreadIndex: stored.spread_index } : {}),
    ...(pageNumbers ? { pageNumbers } : {}),
    leftLayout,
    rightLayout,
    layout: "custom",
    backgroundColor: readColour(stored.background_color, PAGE_BACKGROUND_WHITE),
    frames: [...left.value, ...right.value],
  };
  return {
    value: spread,
    unplacedPhotoIds: [...left.unplacedPhotoIds, ...right.unplacedPhotoIds, ...listed],
  };
}

/** Groups of four while four or more remain, then one of the rest. */
function groupsOfFour(ids: readonly string[]): string[][] {
  const groups: string[][] = [];
  let rest = [...ids];
  while (rest.length >= 4) {
    groups.push(rest.slice(0, 4));
    rest = rest.slice(4);
  }
  if (rest.length) groups.push(rest);
  return groups;
}

/** An older album's photo groups as whole-spread layouts; a photo without a place stays unused. */
function legacySpreads(
  groups: { title?: string; photoIds: string[] }[],
  preferSpreads: boolean,
): Read<AlbumSpread[]> {
  const unplacedPhotoIds: string[] = [];
  const spreads = groups.flatMap(({ title, photoIds }) =>
    groupsOfFour(photoIds).map((group): AlbumSpread => {
      const layout = legacyLayoutForCount(group.length, preferSpreads);
      const places = legacyLayoutCapacity(layout);
      unplacedPhotoIds.push(...group.slice(places));
      return {
        id: newSpreadId(),
        ...(title !== undefined ? { title } : {}),
        layout,
        backgroundColor: PAGE_BACKGROUND_WHITE,
        frames: Array.from({ length: places }, (_, i) =>
          newFrame(group[i] ?? null, "standard", { bounds: legacyFrameBounds(layout, i) }),
        ),
      };
    }),
  );
  return { value: spreads, unplacedPhotoIds };
}

const idList = (value: unknown): string[] =>
  Array.isArray(value)
    ? value.filter((id): id is string => typeof id === "string" && id !== "")
    : [];

function sectionsSpreads(album: StoredAlbumLayout, preferSpreads: boolean): Read<AlbumSpread[]> {
  const spreads: AlbumSpread[] = [];
  const coverPhoto = photoIdOf(album.cover_photo_id);
  if (album.options?.include_cover !== false && coverPhoto) {
    spreads.push({
      id: newSpreadId(),
      title: "Cover",
      layout: "full_bleed",
      isCover: true,
      coverPageCoords: true,
      backgroundColor: PAGE_BACKGROUND_WHITE,
      frames: [newFrame(coverPhoto, "hero")],
    });
  }
  const sections = Array.isArray(album.sections) ? album.sections : [];
  let pages = legacySpreads(
    sections.map((section) => ({
      title: readText(section?.title),
      photoIds: idList(section?.photo_ids),
    })),
    preferSpreads,
  );
  if (pages.value.length === 0)
    pages = legacySpreads([{ photoIds: idList(album.photo_order) }], preferSpreads);
  return { value: [...spreads, ...pages.value], unplacedPhotoIds: pages.unplacedPhotoIds };
}

function spreadsFormat(album: StoredAlbumLayout, photos: PhotoMap): Read<AlbumSpread[]> {
  const spreads: AlbumSpread[] = [];
  const unplacedPhotoIds: string[] = [];
  if (album.options?.include_cover !== false) {
    if (album.cover && typeof album.cover === "object") {
      spreads.push(coverSpreadFromServer(album.cover, "front-cover", photos));
    } else if (photoIdOf(album.cover_photo_id)) {
      spreads.push(
        coverSpreadFromServer(
          { layout: "cover_full_bleed", photo_id: album.cover_photo_id! },
          "front-cover",
          photos,
        ),
      );
    }
  }
  const gap = bookGap({
    albumSize: albumSizeFromRecord(album.album_size),
    spacing: album.spacing,
    spacingIn: album.spacing_in,
    spineGapIn: album.spine_gap_in,
  });
  for (const stored of album.spreads ?? []) {
    if (!stored || typeof stored !== "object") continue;
    const read = spreadFromServer(stored, gap, photos);
    spreads.push(read.value);
    unplacedPhotoIds.push(...read.unplacedPhotoIds);
  }
  if (album.back_cover && typeof album.back_cover === "object") {
    spreads.push(coverSpreadFromServer(album.back_cover, "back-cover", photos));
  }
  return { value: normalizeCoverOrder(spreads), unplacedPhotoIds };
}

export interface DocumentIdentity {
  sessionId: string;
  bookingId: string;
  albumId: string;
  clientName: string;
}

export interface GenerationInput extends DocumentIdentity {
  /** A generation answer or a saved album: read field by field, whatever its shape. */
  response: { album: AlbumLayout | StoredAlbumLayout; photos: Record<string, unknown>[] };
  pickerPhotos: Record<string, unknown>[];
  selectedPhotoIds: string[];
  preferSpreads: boolean;
}

const isSpreadsFormat = (album: StoredAlbumLayout) =>
  Array.isArray(album.spreads) && (album.spreads.length > 0 || !Array.isArray(album.sections));

function withUnused(unused: readonly string[], more: readonly string[]): string[] {
  const seen = new Set(unused);
  const added = more.filter((id) => !seen.has(id) && seen.add(id));
  return added.length ? [...unused, ...added] : [...unused];
}

export function albumDocumentFromGeneration(input: GenerationInput): AlbumDocument {
  const album = (input.response?.album ?? {}) as StoredAlbumLayout;
  const photos = mergeAlbumPhotos(
    input.pickerPhotos ?? [],
    input.response?.photos ?? [],
    input.selectedPhotoIds ?? [],
  );
  const index = photoIndex(photos);
  const read = isSpreadsFormat(album)
    ? spreadsFormat(album, index)
    : sectionsSpreads(album, input.preferSpreads);
  const options = album.options && typeof album.options === "object" ? album.options : {};
  const optional = <K extends string>(key: K, value: unknown) =>
    isFiniteNumber(value) ? ({ [key]: value } as Record<K, number>) : {};
  return {
    sessionId: input.sessionId,
    bookingId: input.bookingId,
    albumId: input.albumId,
    clientName: input.clientName,
    title: readText(album.title) ?? "",
    albumSize: albumSizeFromRecord(album.album_size),
    options,
    pageBudget: album.page_budget && typeof album.page_budget === "object" ? album.page_budget : {},
    ...(readText(album.generated_at) ? { generatedAt: album.generated_at } : {}),
    coverPhotoId: photoIdOf(album.cover?.photo_id) ?? photoIdOf(album.cover_photo_id) ?? "",
    spreads: read.value,
    photos,
    unusedPhotoIds: withUnused(idList(album.unused_photo_ids), read.unplacedPhotoIds),
    selectedPhotoIds: [...(input.selectedPhotoIds ?? [])],
    style: readText(options.style) || "classic",
    ...optional("spacing", album.spacing),
    ...optional("spacingIn", album.spacing_in),
    ...optional("spineGapIn", album.spine_gap_in),
    ...optional("spineWidthIn", album.spine_width_in),
    aiBaselinePending: true,
    qualityStatus: readText(album.quality_status) || "pending",
  };
}

export interface EmptyDocumentInput extends DocumentIdentity {
  setup: {
    title?: string;
    albumSize: AlbumDocument["albumSize"];
    options?: Record<string, unknown>;
    pageBudget?: Record<string, unknown>;
    style?: string;
    photos?: AlbumPhoto[];
    selectedPhotoIds?: string[];
  };
}

export function emptyAlbumDocument(input: EmptyDocumentInput): AlbumDocument {
  const { setup } = input;
  const selected = [...(setup.selectedPhotoIds ?? [])];
  return {
    sessionId: input.sessionId,
    bookingId: input.bookingId,
    albumId: input.albumId,
    clientName: input.clientName,
    title: setup.title ?? "",
    coverPhotoId: "",
    albumSize: setup.albumSize,
    options: setup.options ?? {},
    pageBudget: setup.pageBudget ?? {},
    spreads: [],
    photos: [...(setup.photos ?? [])],
    unusedPhotoIds: selected,
    selectedPhotoIds: [...selected],
    style: setup.style || "classic",
  };
}
