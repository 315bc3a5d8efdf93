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
