import { act, renderHook, waitFor } from "@testing-library/react";
import type { AlbumMusic } from "../../../lib";
import { useAlbumMusic, type AlbumMusicApi } from "./use_album_music";

const later = <T>(value: T) => new Promise<T>((resolve) => setTimeout(() => resolve(value), 5));

function api(music: AlbumMusic | null): AlbumMusicApi {
  return {
    getAlbumMusic: () => later(music),
    setAlbumMusic: () => later(music!),
    deleteAlbumMusic: () => later(undefined),
  };
}

const made: HTMLAudioElement[] = [];
const RealAudio = window.Audio;

beforeEach(() => {
  made.length = 0;
  vi.spyOn(HTMLMediaElement.prototype, "play").mockImplementation(function (
    this: HTMLMediaElement,
  ) {
    this.dispatchEvent(new Event("play"));
    return Promise.resolve();
  });
  vi.spyOn(HTMLMediaElement.prototype, "pause").mockImplementation(function (
    this: HTMLMediaElement,
  ) {
    this.dispatchEvent(new Event("pause"));
  });
  vi.spyOn(HTMLMediaElement.prototype, "load").mockImplementation(() => undefined);
  window.Audio = class extends RealAudio {
    constructor() {
      super();
      made.push(this);
    }
  } as typeof Audio;
});

afterEach(() => {
  window.Audio = RealAudio;
  vi.restoreAllMocks();
});

const track = (fields: Partial<AlbumMusic>): AlbumMusic => ({
  url: "https://cdn.example/track.mp3",
  track_name: "First dance",
  start_seconds: null,
  end_seconds: null,
  ...fields,
});

describe("album music", () => {
  it("plays music with only an end point from 0 to the end and loops there", async () => {
    const { result } = renderHook(() => useAlbumMusic("b1", "a1", api(track({ end_seconds: 30 }))));
    await waitFor(() => expect(result.current.playing).toBe(true));
    const [audio] = made;
    expect(audio.loop).toBe(false);
    audio.currentTime = 30.1;
    act(() => void audio.dispatchEvent(new Event("timeupdate")));
    expect(audio.currentTime).toBe(0);
  });

  it("loops on its own without points, and lets go of the track when the viewer closes", async () => {
    const { result, unmount } = renderHook(() => useAlbumMusic("b1", "a1", api(track({}))));
    await waitFor(() => expect(result.current.playing).toBe(true));
    const [audio] = made;
    expect(audio.loop).toBe(true);
    unmount();
    expect(audio.getAttribute("src")).toBeNull();
    expect(HTMLMediaElement.prototype.pause).toHaveBeenCalled();
  });

  it.each(["file:///home/ada/song.mp3", "javascript:alert(1)", "asset://localhost/%2Fsong.mp3"])(
    "never plays %s",
    async (url) => {
      const { result } = renderHook(() => useAlbumMusic("b1", "a1", api(track({ url }))));
      await waitFor(() => expect(result.current.loaded).toBe(true));
      expect(made).toEqual([]);
    },
  );

  it("counts a failed read as no music", async () => {
    const failing = { ...api(null), getAlbumMusic: () => Promise.reject(new Error("offline")) };
    const { result } = renderHook(() => useAlbumMusic("b1", "a1", failing));
    await waitFor(() => expect(result.current.loaded).toBe(true));
    expect(result.current.music).toBeNull();
  });
});
