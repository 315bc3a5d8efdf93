// What the picker hands on when "Add music" is pressed: the caller's form or the design fields.
import type { MusicTrack } from "../../lib";
import { musicArtistLabel } from "./music_tracks";

export type MusicChoice =
  | {
      kind: "upload";
      name: string;
      path: string;
      size: number;
      contentType: string;
      previewUrl: string;
    }
  | {
      kind: "link";
      id: string;
      title: string;
      artistName: string;
      audioUrl: string;
      trackName: string;
    }
  | {
      kind: "encore";
      id: string;
      title: string;
      artistName: string;
      audioUrl: string;
      trackName: string;
      source?: string;
      storageKey?: string | null;
    };

/** The choice as a photobook (or another caller) stores it. */
export interface SavedMusicChoice {
  source?: "upload" | "link";
  storage_key?: string;
  url?: string;
  adopt_track_id?: string;
  track_name: string;
  start_seconds?: number | null;
  end_seconds?: number | null;
}

export function trackName(track: MusicTrack): string {
  return `${musicArtistLabel(track.artistName)} — ${track.name}`;
}

export function linkChoice(track: MusicTrack, audioUrl: string): MusicChoice {
  return {
    kind: "link",
    id: track.id,
    title: track.name,
    artistName: musicArtistLabel(track.artistName),
    audioUrl,
    trackName: trackName(track),
  };
}

export function encoreChoice(track: MusicTrack): MusicChoice | null {
  if (!track.audioUrl) return null;
  return {
    kind: "encore",
    id: track.id,
    title: track.name,
    artistName: musicArtistLabel(track.artistName),
    audioUrl: track.audioUrl,
    trackName: trackName(track),
    source: track.source,
    storageKey: track.storageKey,
  };
}

/** A favourite kept as an uploaded file is saved again as that file, with its trim. */
export function encoreIsUpload(choice: MusicChoice): boolean {
  return choice.kind === "encore" && choice.source === "upload" && !!choice.storageKey;
}

/** Where the trimmed track starts and stops; null leaves that end untrimmed. */
export interface TrimmedSeconds {
  start_seconds: number | null;
  end_seconds: number | null;
}

/** The choice as a caller that stores it itself is handed it; `uploadedKey` for a new file. */
export function savedMusicChoice(
  choice: MusicChoice,
  trim: TrimmedSeconds,
  uploadedKey = "",
): SavedMusicChoice {
  if (choice.kind === "upload")
    return { source: "upload", storage_key: uploadedKey, track_name: choice.name, ...trim };
  if (choice.kind === "link")
    return { adopt_track_id: choice.id, track_name: choice.trackName, ...trim };
  if (encoreIsUpload(choice))
    return {
      source: "upload",
      storage_key: choice.storageKey ?? "",
      track_name: choice.trackName,
      ...trim,
    };
  // A favourite played from its address is linked as it is; it takes no trim.
  return { source: "link", url: choice.audioUrl, track_name: choice.trackName };
}

/** What the gallery is sent for a choice: a change to its design, or a catalogue track to adopt. */
export type GalleryMusicSave =
  | { kind: "design"; design: Record<string, unknown> }
  | {
      kind: "adopt";
      track: {
        trackId: string;
        trackName: string;
        music_start_seconds: number | null;
        music_end_seconds: number | null;
      };
    };

export function galleryMusicSave(
  choice: MusicChoice,
  trim: TrimmedSeconds,
  uploadedKey = "",
): GalleryMusicSave {
  const seconds = { music_start_seconds: trim.start_seconds, music_end_seconds: trim.end_seconds };
  if (choice.kind === "link")
    return {
      kind: "adopt",
      track: { trackId: choice.id, trackName: choice.trackName, ...seconds },
    };
  if (choice.kind === "upload")
    return {
      kind: "design",
      design: { music_source: "upload", music_storage_key: uploadedKey, ...seconds },
    };
  if (encoreIsUpload(choice))
    return {
      kind: "design",
      design: {
        music_source: "upload",
        music_storage_key: choice.storageKey ?? "",
        music_track_name: choice.trackName,
        ...seconds,
      },
    };
  return {
    kind: "design",
    design: {
      music_source: "link",
      music_url: choice.audioUrl,
      music_track_name: choice.trackName,
    },
  };
}
