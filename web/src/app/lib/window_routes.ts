// Every window loads the same page; the hash read once at start picks the window's root.
import type { CoverEditorWindowProps } from "../../galleries";

/** What the cover editor window is opened with: its props, read from the hash. */
export type CoverEditorParams = CoverEditorWindowProps;

export interface AlbumEditorParams {
  sessionId: string;
}

const COVER_EDITOR_PREFIX = "#/cover-editor";
const ALBUM_EDITOR_PREFIX = "#/album-editor";

/** The query after the first "?" of a hash that begins with the prefix; null without one. */
function routeQuery(hash: string, prefix: string): URLSearchParams | null {
  if (!hash.startsWith(prefix)) return null;
  const mark = hash.indexOf("?");
  if (mark < 0) return null;
  return new URLSearchParams(hash.slice(mark + 1));
}

function nonEmpty(query: URLSearchParams, key: string): string | undefined {
  const value = query.get(key);
  return value ? value : undefined;
}

/** An empty value counts as missing: the text falls back to its default. */
function textOr(query: URLSearchParams, key: string, fallback: string): string {
  return nonEmpty(query, key) ?? fallback;
}

/** Null for a missing or blank value or anything that is not a finite number. */
function decimal(value: string | null): number | null {
  if (value === null || value.trim() === "") return null;
  const number = Number(value);
  return Number.isFinite(number) ? number : null;
}

function focal(value: string | null): number {
  const number = decimal(value);
  return number === null ? 0.5 : Math.min(1, Math.max(0, number));
}

function atLeastZero(value: string | null): number {
  return Math.max(0, decimal(value) ?? 0);
}

export function parseCoverEditorRoute(hash: string): CoverEditorParams | null {
  const query = routeQuery(hash, COVER_EDITOR_PREFIX);
  if (!query) return null;
  const selectionId = nonEmpty(query, "selectionId");
  const storageKey = nonEmpty(query, "storageKey");
  const streamUid = nonEmpty(query, "streamUid");
  if (!selectionId || (!storageKey && !streamUid)) return null;
  const streamMp4Url = nonEmpty(query, "streamMp4Url");
  return {
    selectionId,
    ...(storageKey && { storageKey }),
    ...(streamUid && { streamUid }),
    ...(streamMp4Url && { streamMp4Url }),
    clientName: textOr(query, "clientName", ""),
    studioName: textOr(query, "studioName", "Studio"),
    eventTitle: textOr(query, "eventTitle", "Album"),
    photoCount: Math.floor(atLeastZero(query.get("photoCount"))),
    initialFocalX: focal(query.get("focalX")),
    initialFocalY: focal(query.get("focalY")),
    colorTheme: textOr(query, "colorTheme", ""),
    themeBg: textOr(query, "themeBg", "#FFFFFF"),
    themeText: textOr(query, "themeText", "#1A1A1A"),
    themeAccent: textOr(query, "themeAccent", "#0C5F47"),
    initialCoverTemplate: textOr(query, "coverTemplate", "classic"),
    initialFont: textOr(query, "font", "classic"),
    isVideo: query.get("isVideo") === "1",
    initialStartSeconds: atLeastZero(query.get("startSeconds")),
  };
}

export function parseAlbumEditorRoute(hash: string): AlbumEditorParams | null {
  const sessionId = routeQuery(hash, ALBUM_EDITOR_PREFIX)?.get("sessionId");
  return sessionId ? { sessionId } : null;
}

export type WindowRoute =
  | { root: "cover-editor"; params: CoverEditorParams }
  | { root: "album-editor"; params: AlbumEditorParams }
  | { root: "main" };

/** A malformed editor hash falls through to the main application. */
export function windowRoute(hash: string): WindowRoute {
  const cover = parseCoverEditorRoute(hash);
  if (cover) return { root: "cover-editor", params: cover };
  const album = parseAlbumEditorRoute(hash);
  if (album) return { root: "album-editor", params: album };
  return { root: "main" };
}
