// The designer's music: the saved track, its preview in a hidden audio element (the chosen
// stretch once, a whole track looped), removing it, and the picker that adds one.
import { useRef, useState } from "react";
import { resolveMediaUrl, updateSelectionDesign, type SelectionDesign } from "../../lib";
import { useToast } from "../../ui";
import { NO_MUSIC, musicLoops, musicOf, type DesignMusic } from "./designer_steps";
import { useDesignField } from "./use_design_state";

export function useDesignerMusic(selectionId: string, initial: DesignMusic, onSaved: () => void) {
  const { showToast } = useToast();
  const music = useDesignField<DesignMusic>(selectionId, initial, onSaved);
  const [playing, setPlaying] = useState(false);
  const [pickerOpen, setPickerOpen] = useState(false);
  const audioRef = useRef<HTMLAudioElement | null>(null);

  const remove = async () => {
    const previous = music.value;
    audioRef.current?.pause();
    music.set(NO_MUSIC);
    try {
      music.set(musicOf(await updateSelectionDesign(selectionId, { music_source: null })));
      onSaved();
    } catch {
      music.set(previous);
      showToast("Failed to remove music", "error");
    }
  };
  const toggle = () => {
    const audio = audioRef.current;
    const src = resolveMediaUrl(music.value.url);
    if (!audio || !src) return;
    if (!audio.paused) {
      audio.pause();
      return;
    }
    if (audio.src !== src) audio.src = src;
    audio.currentTime = music.value.start ?? 0;
    audio.loop = musicLoops(music.value);
    void audio.play().catch(() => showToast("Could not play this preview", "error"));
  };
  const picked = (design: SelectionDesign) => {
    music.set(musicOf(design));
    onSaved();
  };

  return {
    value: music.value,
    busy: music.busy,
    playing,
    setPlaying,
    pickerOpen,
    setPickerOpen,
    audioRef,
    remove,
    toggle,
    picked,
  };
}

export type DesignerMusic = ReturnType<typeof useDesignerMusic>;
