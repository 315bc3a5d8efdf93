// One track in the picker's lists: name, artist and length, a preview button and "Select".
import type { MusicTrack } from "../../lib";
import { Button } from "../../ui";
import { MusicNoteIcon, PlayPauseButton } from "./music_media";
import { formatTrackTime, musicArtistLabel } from "./music_tracks";

export function trackSubtitle(track: MusicTrack): string {
  const artist = musicArtistLabel(track.artistName);
  return (track.duration ?? 0) > 0 ? `${artist} · ${formatTrackTime(track.duration ?? 0)}` : artist;
}

export interface MusicSearchResultRowProps {
  track: MusicTrack;
  subtitle?: string;
  playing: boolean;
  loading: boolean;
  onTogglePreview: () => void;
  onSelect: () => void;
}

export function MusicSearchResultRow(props: MusicSearchResultRowProps) {
  return (
    <li
      className="flex items-center gap-3 rounded-card px-2 py-2 hover:bg-nobra-surface"
      data-testid="music-row"
    >
      <span className="flex h-8 w-8 items-center justify-center rounded-button bg-nobra-surface text-nobra-gray-400 ring-1 ring-nobra-border">
        <MusicNoteIcon />
      </span>
      <div className="min-w-0 flex-1">
        <p className="truncate text-[13px] font-medium">{props.track.name}</p>
        <p className="truncate text-[12px] text-nobra-gray-400">
          {props.subtitle ?? trackSubtitle(props.track)}
        </p>
      </div>
      <PlayPauseButton
        playing={props.playing}
        loading={props.loading}
        onClick={props.onTogglePreview}
        playLabel="Play preview"
        pauseLabel="Pause preview"
      />
      <Button size="sm" variant="secondary" onClick={props.onSelect}>
        Select
      </Button>
    </li>
  );
}
