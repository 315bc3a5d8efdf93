// Playing a track's preview in the picker: one at a time, its address asked once and kept.
// Each preview started or stopped, and each closing, is a new turn: an address or a start that
// arrives for an older turn is dropped, so nothing plays once the picker is closed.
import { useCallback, useEffect, useRef, useState } from "react";
import { getSelectionMusicPreview, resolveMediaUrl, type MusicTrack } from "../../lib";
import { useToast } from "../../ui";

export function useTrackPreview(open: boolean, selectionId: string) {
  const { showToast } = useToast();
  const mediaRef = useRef<HTMLAudioElement | null>(null);
  const urlCache = useRef(new Map<string, string>());
  const turnRef = useRef(0);
  const [playingId, setPlayingId] = useState<string | null>(null);
  const [loadingId, setLoadingId] = useState<string | null>(null);

  const stop = useCallback(() => {
    turnRef.current += 1;
    mediaRef.current?.pause();
    setPlayingId(null);
  }, []);

  useEffect(() => {
    if (open) return;
    stop();
    urlCache.current.clear();
  }, [open, stop]);

  const urlOf = useCallback(
    async (track: MusicTrack) => {
      const cached = urlCache.current.get(track.id);
      if (cached) return cached;
      const url =
        resolveMediaUrl(track.audioUrl) ??
        (await getSelectionMusicPreview(selectionId, track.id)).url;
      urlCache.current.set(track.id, url);
      return url;
    },
    [selectionId],
  );

  const toggle = async (track: MusicTrack) => {
    const media = mediaRef.current;
    if (!media) return;
    if (playingId === track.id) {
      stop();
      return;
    }
    media.pause();
    setPlayingId(null);
    setLoadingId(track.id);
    const turn = ++turnRef.current;
    try {
      const url = await urlOf(track);
      if (turn !== turnRef.current) return;
      media.src = url;
      media.muted = false;
      media.volume = 1;
      await media.play();
      if (turn !== turnRef.current) media.pause();
      else setPlayingId(track.id);
    } catch {
      if (turn === turnRef.current) showToast("Could not play this preview", "error");
    } finally {
      if (turn === turnRef.current) setLoadingId(null);
    }
  };

  /** Marks the end of the track's preview. */
  const ended = () => setPlayingId(null);
  return { mediaRef, playingId, loadingId, toggle, stop, ended, urlOf };
}
