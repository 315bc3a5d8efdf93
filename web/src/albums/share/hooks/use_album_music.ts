// The album's music in the page-turn viewer: read once, played in its window, released when
// the viewer closes. Only web addresses (the service's, or the shell's loopback media route)
// are played.
import { useCallback, useEffect, useRef, useState } from "react";
import {
  deleteAlbumMusic,
  getAlbumMusic,
  setAlbumMusic,
  type AlbumMusic,
  type AlbumMusicChoice,
} from "../../../lib";
import { loopJump, playWindow } from "../lib/music_loop";
import { isWebLink } from "../lib/share_state";

export interface AlbumMusicApi {
  getAlbumMusic: typeof getAlbumMusic;
  setAlbumMusic: typeof setAlbumMusic;
  deleteAlbumMusic: typeof deleteAlbumMusic;
}

const serviceApi: AlbumMusicApi = { getAlbumMusic, setAlbumMusic, deleteAlbumMusic };

export interface AlbumMusicState {
  loaded: boolean;
  music: AlbumMusic | null;
  playing: boolean;
  playFailed: boolean;
  toggle(): void;
  choose(choice: AlbumMusicChoice): Promise<void>;
  remove(): Promise<void>;
}

/** Stops the element and lets go of its media. */
function release(audio: HTMLAudioElement) {
  audio.pause();
  audio.removeAttribute("src");
  audio.load();
}

export function useAlbumMusic(
  bookingId: string,
  albumId: string,
  api: AlbumMusicApi = serviceApi,
): AlbumMusicState {
  const [loaded, setLoaded] = useState(false);
  const [music, setMusic] = useState<AlbumMusic | null>(null);
  const [playing, setPlaying] = useState(false);
  const [playFailed, setPlayFailed] = useState(false);
  const audio = useRef<HTMLAudioElement | null>(null);
  const calls = useRef(api);
  calls.current = api;

  useEffect(() => {
    let live = true;
    calls.current
      .getAlbumMusic(bookingId, albumId)
      .catch(() => null)
      .then((found) => {
        if (!live) return;
        setMusic(found);
        setLoaded(true);
      });
    return () => {
      live = false;
    };
  }, [bookingId, albumId]);

  const url = music?.url;
  const start = music?.start_seconds ?? null;
  const end = music?.end_seconds ?? null;
  useEffect(() => {
    if (!isWebLink(url)) return;
    const window = playWindow({ start_seconds: start, end_seconds: end });
    const element = new Audio();
    element.preload = "auto";
    element.loop = window.nativeLoop;
    audio.current = element;
    const play = () =>
      element.play().then(
        () => setPlayFailed(false),
        // A refused autoplay just leaves it paused.
        () => undefined,
      );
    const onMetadata = () => {
      if (window.start > 0) element.currentTime = window.start;
    };
    const onTime = () => {
      const jump = loopJump(window, element.currentTime);
      if (jump !== null) element.currentTime = jump;
    };
    const onEnded = () => {
      element.currentTime = window.start;
      void play();
    };
    const onPlay = () => setPlaying(true);
    const onPause = () => setPlaying(false);
    element.addEventListener("loadedmetadata", onMetadata);
    element.addEventListener("timeupdate", onTime);
    element.addEventListener("ended", onEnded);
    element.addEventListener("play", onPlay);
    element.addEventListener("pause", onPause);
    element.src = url;
    void play();
    return () => {
      element.removeEventListener("loadedmetadata", onMetadata);
      element.removeEventListener("timeupdate", onTime);
      element.removeEventListener("ended", onEnded);
      element.removeEventListener("play", onPlay);
      element.removeEventListener("pause", onPause);
      release(element);
      if (audio.current === element) audio.current = null;
      setPlaying(false);
    };
  }, [url, start, end]);

  const toggle = useCallback(() => {
    const element = audio.current;
    if (!element) return;
    if (!element.paused) {
      element.pause();
      return;
    }
    element.play().then(
      () => setPlayFailed(false),
      () => setPlayFailed(true),
    );
  }, []);

  const choose = useCallback(
    async (choice: AlbumMusicChoice) => {
      setMusic(await calls.current.setAlbumMusic(bookingId, albumId, choice));
    },
    [bookingId, albumId],
  );

  const remove = useCallback(async () => {
    await calls.current.deleteAlbumMusic(bookingId, albumId);
    setMusic(null);
  }, [bookingId, albumId]);

  return { loaded, music, playing, playFailed, toggle, choose, remove };
}
