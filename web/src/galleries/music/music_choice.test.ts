import {
  galleryMusicSave,
  savedMusicChoice,
  type MusicChoice,
  type TrimmedSeconds,
} from "./music_choice";

const upload: MusicChoice = {
  kind: "upload",
  name: "first-dance.mp3",
  path: "/music/first-dance.mp3",
  size: 1000,
  contentType: "audio/mpeg",
  previewUrl: "blob:1",
};
const catalogue: MusicChoice = {
  kind: "link",
  id: "t1",
  title: "Slow waltz",
  artistName: "Ana",
  audioUrl: "https://cdn/t1.mp3",
  trackName: "Ana — Slow waltz",
};
const favourite = (extra: Partial<Extract<MusicChoice, { kind: "encore" }>>): MusicChoice => ({
  kind: "encore",
  id: "f1",
  title: "Vows",
  artistName: "Royalty-free",
  audioUrl: "https://cdn/f1.mp3",
  trackName: "Royalty-free — Vows",
  ...extra,
});
const trim: TrimmedSeconds = { start_seconds: 4, end_seconds: null };
const seconds = { music_start_seconds: 4, music_end_seconds: null };

describe("what a chosen track is saved as", () => {
  it.each([
    [
      "a new file, under the key it was uploaded to",
      upload,
      { source: "upload", storage_key: "k/new", track_name: "first-dance.mp3", ...trim },
      {
        kind: "design",
        design: { music_source: "upload", music_storage_key: "k/new", ...seconds },
      },
    ],
    [
      "a catalogue track, adopted with its trim",
      catalogue,
      { adopt_track_id: "t1", track_name: "Ana — Slow waltz", ...trim },
      { kind: "adopt", track: { trackId: "t1", trackName: "Ana — Slow waltz", ...seconds } },
    ],
    [
      "a favourite kept as a file, as that file again",
      favourite({ source: "upload", storageKey: "k/old" }),
      { source: "upload", storage_key: "k/old", track_name: "Royalty-free — Vows", ...trim },
      {
        kind: "design",
        design: {
          music_source: "upload",
          music_storage_key: "k/old",
          music_track_name: "Royalty-free — Vows",
          ...seconds,
        },
      },
    ],
    [
      "a favourite played from its address, linked without a trim",
      favourite({ source: "upload", storageKey: null }),
      { source: "link", url: "https://cdn/f1.mp3", track_name: "Royalty-free — Vows" },
      {
        kind: "design",
        design: {
          music_source: "link",
          music_url: "https://cdn/f1.mp3",
          music_track_name: "Royalty-free — Vows",
        },
      },
    ],
  ])("%s", (_, choice, saved, gallery) => {
    expect(savedMusicChoice(choice, trim, "k/new")).toEqual(saved);
    expect(galleryMusicSave(choice, trim, "k/new")).toEqual(gallery);
  });
});
