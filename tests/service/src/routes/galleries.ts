// Galleries (selections on the wire): the gallery list, one gallery, its settings, design,
// cover, file order and music; and the studio's gallery defaults.
import type { RouteAnswer, RouteContext, RouteFamily } from "../router.ts";
import type { ServiceRecord } from "../state.ts";
import { ownBooking, shareOf } from "./booking_views.ts";
import { DESIGN_FIELDS, designOf, selectionAnswer, selectionGroup } from "./gallery_views.ts";
import { settingsOf, withoutKey } from "./settings.ts";
import {
  assignFrom,
  bodyOf,
  fail,
  findIn,
  matches,
  newId,
  nowIso,
  number,
  queryInt,
  requireText,
  safeName,
  signedStorageUrl,
  text,
  userId,
} from "./store.ts";

/** Galleries the user may open: their studio's and those of bookings shared with them. */
function visibleEvent(ctx: RouteContext): ServiceRecord {
  const user = userId(ctx);
  const event = findIn(ctx.state.collection("events"), ctx.params.selectionId, "Gallery");
  if (event.owner_id === user || shareOf(ctx.state, event.booking_id, user)) return event;
  return fail(404, "Gallery not found");
}

function ownEvent(ctx: RouteContext): ServiceRecord {
  const event = visibleEvent(ctx);
  return event.owner_id === userId(ctx)
    ? event
    : fail(403, "Only the studio can change this gallery");
}

function groupsFor(ctx: RouteContext, ownerId: string, viewer: string) {
  const search = ctx.query.get("q");
  const status = ctx.query.get("status");
  const bookings = ctx.state
    .collection("bookings")
    .filter((b) => b.owner_id === ownerId || shareOf(ctx.state, b._id, viewer))
    .sort((a, b) => String(b.eventDate ?? "").localeCompare(String(a.eventDate ?? "")));
  const groups: ServiceRecord[] = [];
  for (const booking of bookings) {
    const events = ctx.state
      .collection("events")
      .filter((e) => e.booking_id === booking._id)
      .filter((e) => !status || e.selection_status === status);
    if (events.length === 0) continue;
    const group = selectionGroup(ctx.state, booking, events, viewer);
    const b = group.booking as ServiceRecord;
    const names = (group.events as ServiceRecord[]).map((e) => e.name);
    if (matches(search, b.name, b.client_name, b.booking_code, ...names)) groups.push(group);
  }
  return groups;
}

const defaults = (ctx: RouteContext) =>
  settingsOf(ctx, "galleryDefaults", () => ({
    selection_disclaimer: "",
    selection_disclaimer_enabled: false,
  }));

const tracks = (ctx: RouteContext) => ctx.state.collection("musicTracks");

function getSelections(ctx: RouteContext): RouteAnswer {
  const groups = groupsFor(ctx, userId(ctx), userId(ctx));
  const skip = queryInt(ctx.query, "skip", 0);
  const limit = queryInt(ctx.query, "limit", groups.length);
  const items = groups.slice(skip, skip + limit);
  return [200, { total: groups.length, has_more: skip + items.length < groups.length, items }];
}

function getTeamMembersMembershipEvents(ctx: RouteContext): RouteAnswer {
  const membership = ctx.state
    .collection("memberships")
    .find((m) => m.id === ctx.params.membershipId && m.user_id === userId(ctx));
  if (!membership) fail(404, "Studio membership not found");
  return [200, groupsFor(ctx, String(membership.owner_user_id), userId(ctx))];
}

function getSelectionsGalleryDefaults(ctx: RouteContext): RouteAnswer {
  return [200, withoutKey(defaults(ctx))];
}

function patchSelectionsGalleryDefaults(ctx: RouteContext): RouteAnswer {
  const record = defaults(ctx);
  const body = bodyOf(ctx);
  if ("selection_disclaimer" in body) {
    if (typeof body.selection_disclaimer !== "string")
      fail(400, "selection_disclaimer must be text");
    record.selection_disclaimer = body.selection_disclaimer;
  }
  if ("selection_disclaimer_enabled" in body) {
    record.selection_disclaimer_enabled = body.selection_disclaimer_enabled === true;
  }
  return [200, withoutKey(record)];
}

function getSelection(ctx: RouteContext): RouteAnswer {
  return [200, selectionAnswer(ctx.state, visibleEvent(ctx))];
}

function patchSelectionCover(ctx: RouteContext): RouteAnswer {
  const event = ownEvent(ctx);
  const body = bodyOf(ctx);
  const key = requireText(body, "cover_storage_key", "cover_storage_key is required");
  const focal = (v: unknown) => (typeof v === "number" && v >= 0 && v <= 1 ? v : 0.5);
  event.album_cover = {
    storage_key: key,
    focal_x: focal(body.focal_x),
    focal_y: focal(body.focal_y),
    start_seconds: typeof body.start_seconds === "number" ? body.start_seconds : null,
  };
  return [204, undefined];
}

function patchSelectionSettings(ctx: RouteContext): RouteAnswer {
  const event = ownEvent(ctx);
  const body = bodyOf(ctx);
  if ("selection_limit" in body) {
    const limit = body.selection_limit;
    if (typeof limit !== "number" || !Number.isInteger(limit) || limit < 0) {
      fail(400, "selection_limit must be a whole number");
    }
    event.selection_limit = limit;
  }
  if ("locked" in body) event.selection_locked = body.locked === true;
  if ("intended_for_album" in body) event.intended_for_album = body.intended_for_album === true;
  return [
    200,
    {
      selection_limit: event.selection_limit,
      locked: event.selection_locked,
      intended_for_album: event.intended_for_album,
    },
  ];
}

function patchSelectionBooking(ctx: RouteContext): RouteAnswer {
  const event = ownEvent(ctx);
  const target = requireText(bodyOf(ctx), "booking_id", "booking_id is required");
  ctx.params.bookingId = target;
  const booking = ownBooking(ctx, target);
  event.booking_id = booking._id;
  return [200, selectionAnswer(ctx.state, event)];
}

function patchSelectionDesign(ctx: RouteContext): RouteAnswer {
  const event = ownEvent(ctx);
  assignFrom(event, bodyOf(ctx), DESIGN_FIELDS);
  event.updated_at = nowIso(ctx.state);
  return [200, designOf(event)];
}

function postSelectionMusicPresign(ctx: RouteContext): RouteAnswer {
  const event = ownEvent(ctx);
  const body = bodyOf(ctx);
  const name = requireText(body, "fileName", "fileName is required");
  const type = requireText(body, "contentType", "contentType is required");
  if (!type.startsWith("audio/")) fail(400, "Only audio files can be used as music");
  if (number(body.size) > 50 * 1024 * 1024) fail(400, "Music files are limited to 50 MB");
  const storageKey = `bookings/${String(event.booking_id)}/music/${newId("m")}-${safeName(name)}`;
  return [200, { storageKey, presignedUrl: signedStorageUrl(ctx, storageKey) }];
}

function getSelectionMusicSearch(ctx: RouteContext): RouteAnswer {
  visibleEvent(ctx);
  const search = ctx.query.get("q");
  return [200, { tracks: tracks(ctx).filter((t) => matches(search, t.name, t.artistName)) }];
}

function getSelectionMusicPreview(ctx: RouteContext): RouteAnswer {
  visibleEvent(ctx);
  const track = findIn(tracks(ctx), ctx.params.trackId, "Track");
  return [200, { url: signedStorageUrl(ctx, String(track.audioUrl), "get") }];
}

function getSelectionMusicEncore(ctx: RouteContext): RouteAnswer {
  visibleEvent(ctx);
  const used = ctx.state
    .collection("events")
    .filter((e) => e.owner_id === userId(ctx) && text(e.music_track_id));
  const encore = tracks(ctx)
    .map((t) => ({
      ...t,
      usedIn: used.filter((e) => e.music_track_id === t.id).map((e) => e.title),
    }))
    .filter((t) => t.usedIn.length > 0);
  return [200, { tracks: encore }];
}

function postSelectionMusicAdopt(ctx: RouteContext): RouteAnswer {
  const event = ownEvent(ctx);
  const body = bodyOf(ctx);
  const track = findIn(tracks(ctx), String(body.trackId ?? ""), "Track");
  Object.assign(event, {
    music_source: "library",
    music_track_id: track.id,
    music_url: track.audioUrl,
    music_track_name: text(body.trackName) ?? track.name,
    music_start_seconds: body.music_start_seconds ?? null,
    music_end_seconds: body.music_end_seconds ?? null,
  });
  return [200, designOf(event)];
}

/** The list the names put in order: the delivered files when they are the ones named. */
function orderedList(event: ServiceRecord, names: unknown): "edited_files" | "files" {
  const edited = (event.edited_files as ServiceRecord[] | undefined) ?? [];
  const first = Array.isArray(names) ? names[0] : undefined;
  return edited.length > 0 && edited.some((f) => f.file_name === first) ? "edited_files" : "files";
}

function patchSelectionFilesOrder(ctx: RouteContext): RouteAnswer {
  const event = ownEvent(ctx);
  const names = bodyOf(ctx).file_names;
  const list = orderedList(event, names);
  const files = event[list] as ServiceRecord[];
  if (
    !Array.isArray(names) ||
    names.length !== files.length ||
    !files.every((f) => names.includes(f.file_name))
  ) {
    fail(400, "file_names must list every file of the gallery once");
  }
  event[list] = names.map((name) => files.find((f) => f.file_name === name));
  return [200, { ok: true }];
}

export const galleryRoutes: RouteFamily = (router) => {
  router.get("/selections", getSelections);
  router.get("/team-members/memberships/:membershipId/events", getTeamMembersMembershipEvents);
  router.get("/selections/gallery-defaults", getSelectionsGalleryDefaults);
  router.patch("/selections/gallery-defaults", patchSelectionsGalleryDefaults);
  router.get("/selections/:selectionId", getSelection);
  router.patch("/selections/:selectionId/cover", patchSelectionCover);
  router.patch("/selections/:selectionId/settings", patchSelectionSettings);
  router.patch("/selections/:selectionId/booking", patchSelectionBooking);
  router.patch("/selections/:selectionId/design", patchSelectionDesign);
  router.post("/selections/:selectionId/music/presign", postSelectionMusicPresign);
  router.get("/selections/:selectionId/music/search", getSelectionMusicSearch);
  router.get("/selections/:selectionId/music/preview/:trackId", getSelectionMusicPreview);
  router.get("/selections/:selectionId/music/encore", getSelectionMusicEncore);
  router.post("/selections/:selectionId/music/adopt", postSelectionMusicAdopt);
  router.patch("/selections/:selectionId/files/order", patchSelectionFilesOrder);
};
