// The music control in the page-turn viewer's header.
import { useEffect, useRef, useState, type ReactNode } from "react";
import type { AlbumMusicChoice } from "../../../lib";
import { useToast } from "../../../ui";
import type { AlbumDocument } from "../../model";
import { useAlbumMusic, type AlbumMusicApi } from "../hooks/use_album_music";

export interface MusicPickerSlot {
  open: boolean;
  onClose: () => void;
  /** The gallery the picker chooses from. */
  selectionId: string;
  onSaveChoice: (choice: AlbumMusicChoice) => Promise<void>;
}

export interface AlbumMusicPlayerProps {
  editor: Pick<AlbumDocument, "bookingId" | "albumId" | "photos">;
  /** The music picker (from the galleries area, which albums cannot import). */
  renderPicker: (slot: MusicPickerSlot) => ReactNode;
  api?: AlbumMusicApi;
}

export function AlbumMusicPlayer({ editor, renderPicker, api }: AlbumMusicPlayerProps) {
  const { showToast } = useToast();
  const music = useAlbumMusic(editor.bookingId, editor.albumId, api);
  const [picking, setPicking] = useState(false);
  const [menuOpen, setMenuOpen] = useState(false);
  const menu = useRef<HTMLDivElement>(null);
  const gallery = editor.photos.find((photo) => photo.event_id)?.event_id ?? "";

  useEffect(() => {
    if (!menuOpen) return;
    const onPress = (event: PointerEvent) => {
      if (!menu.current?.contains(event.target as Node)) setMenuOpen(false);
    };
    window.addEventListener("pointerdown", onPress);
    return () => window.removeEventListener("pointerdown", onPress);
  }, [menuOpen]);

  if (!music.loaded) return null;
  const picker = renderPicker({
    open: picking,
    onClose: () => setPicking(false),
    selectionId: gallery,
    onSaveChoice: async (choice) => {
      await music.choose(choice);
      setPicking(false);
    },
  });

  if (!music.music) {
    return (
      <>
        <button
          type="button"
          disabled={!gallery}
          title="Music clients hear while flipping through the photobook"
          onClick={() => setPicking(true)}
          className="rounded-button px-3 py-1.5 text-[13px] ring-1 ring-nobra-border disabled:opacity-50"
        >
          Add music
        </button>
        {picker}
      </>
    );
  }

  return (
    <div ref={menu} className="relative flex items-center gap-1.5">
      <button
        type="button"
        aria-label={music.playing ? "Pause music" : "Play music"}
        onClick={music.toggle}
        className="rounded-full px-2 py-1 ring-1 ring-nobra-border"
      >
        {music.playing ? "❚❚" : "▶"}
      </button>
      <button
        type="button"
        aria-haspopup="menu"
        aria-expanded={menuOpen}
        onClick={() => setMenuOpen((was) => !was)}
        className="max-w-[180px] truncate text-[12px]"
      >
        {music.music.track_name || "Photobook music"}
      </button>
      {music.playFailed && (
        <span className="text-[11px] text-red-600">Couldn't play the track</span>
      )}
      {menuOpen && (
        <div
          role="menu"
          className="absolute top-full right-0 z-50 mt-2 flex w-44 flex-col rounded-card bg-nobra-card p-1 shadow-lg ring-1 ring-nobra-border"
        >
          <button
            type="button"
            role="menuitem"
            className="rounded-button px-3 py-1.5 text-left text-[13px] hover:bg-nobra-overlay-hover"
            onClick={() => {
              setMenuOpen(false);
              setPicking(true);
            }}
          >
            Change music…
          </button>
          <button
            type="button"
            role="menuitem"
            className="rounded-button px-3 py-1.5 text-left text-[13px] hover:bg-nobra-overlay-hover"
            onClick={() => {
              setMenuOpen(false);
              music.remove().catch(() => showToast("Couldn't remove the music", "error"));
            }}
          >
            Remove music
          </button>
        </div>
      )}
      {picker}
    </div>
  );
}
