// The designer's controls: the colour theme and custom colours, the grid's spacing, roundness,
// thumbnail size and font, the cover date and the music. Each control saves through the hook
// that owns its value.
import { Button, DatePicker } from "../../ui";
import { ColorField, DesignOptionRow, DesignSection, ThemePicker } from "./design_controls";
import {
  FONT_OPTIONS,
  ROUNDNESS_OPTIONS,
  SPACING_OPTIONS,
  THUMBNAIL_OPTIONS,
} from "./design_values";
import { hasMusic, musicLines } from "./designer_steps";
import type { DesignerColors } from "./use_designer_colors";
import type { DesignerMusic } from "./use_designer_music";

/** One option row's value and its save. */
export interface DesignOption {
  value: string;
  save: (field: string, value: string) => Promise<void>;
}

export interface DesignControlsPanelProps {
  busy: boolean;
  colors: DesignerColors;
  spacing: DesignOption;
  roundness: DesignOption;
  thumbs: DesignOption;
  font: DesignOption;
  coverDate: { shown: string; hint: string; custom: boolean; pick: (picked: string) => void };
  music: DesignerMusic;
}

export function DesignControlsPanel({
  busy,
  colors,
  spacing,
  roundness,
  thumbs,
  font,
  coverDate,
  music,
}: DesignControlsPanelProps) {
  const lines = musicLines(music.value);
  return (
    <aside
      className="flex w-[340px] shrink-0 flex-col gap-5 overflow-y-auto border-l border-nobra-border bg-nobra-surface px-5 py-5"
      aria-label="Design controls"
    >
      <ThemePicker
        value={colors.theme}
        custom={colors.colors}
        disabled={busy}
        onPreset={colors.clickPreset}
        onCustom={() => void colors.clickCustom()}
      />
      {colors.theme === "custom" && (
        <div className="flex flex-col gap-2">
          <ColorField
            label="Background"
            value={colors.colors.background}
            disabled={busy}
            onChange={(hex) => colors.changeColor("background", hex)}
          />
          <ColorField
            label="Text"
            value={colors.colors.text}
            disabled={busy}
            onChange={(hex) => colors.changeColor("text", hex)}
          />
          <ColorField
            label="Accent"
            value={colors.colors.accent}
            disabled={busy}
            onChange={(hex) => colors.changeColor("accent", hex)}
          />
        </div>
      )}
      <DesignOptionRow
        label="Spacing"
        options={SPACING_OPTIONS}
        value={spacing.value}
        disabled={busy}
        onChange={(v) => void spacing.save("spacing", v)}
      />
      <DesignOptionRow
        label="Roundness"
        options={ROUNDNESS_OPTIONS}
        value={roundness.value}
        disabled={busy}
        onChange={(v) => void roundness.save("roundness", v)}
      />
      <DesignOptionRow
        label="Thumbnail size"
        options={THUMBNAIL_OPTIONS}
        value={thumbs.value}
        disabled={busy}
        onChange={(v) => void thumbs.save("thumbnail_size", v)}
      />
      <DesignOptionRow
        label="Font"
        options={FONT_OPTIONS}
        value={font.value}
        disabled={busy}
        onChange={(v) => void font.save("font", v)}
      />
      <DesignSection title="Cover date" hint={coverDate.hint}>
        <DatePicker
          value={coverDate.shown}
          onChange={coverDate.pick}
          disabled={busy}
          placeholder="No date"
          clearable={coverDate.custom}
        />
      </DesignSection>
      <DesignSection title="Music">
        {hasMusic(music.value) ? (
          <div
            className="flex flex-wrap items-center gap-1 rounded-card bg-nobra-card px-3 py-2 ring-1 ring-nobra-border"
            data-testid="design-music"
          >
            <div className="min-w-0 basis-full">
              <p className="truncate text-[13px] font-medium">{lines.title}</p>
              <p className="truncate text-[11px] text-nobra-gray-400">{lines.detail}</p>
            </div>
            <span className="flex-1" />
            <Button size="sm" variant="ghost" onClick={music.toggle} disabled={!music.value.url}>
              {music.playing ? "Pause music" : "Play music"}
            </Button>
            <Button size="sm" variant="ghost" disabled={busy} onClick={() => void music.remove()}>
              Remove
            </Button>
          </div>
        ) : (
          <Button
            variant="secondary"
            size="sm"
            disabled={busy}
            onClick={() => music.setPickerOpen(true)}
          >
            + Add music
          </Button>
        )}
        <audio
          ref={music.audioRef}
          hidden
          onPlay={() => music.setPlaying(true)}
          onPause={() => music.setPlaying(false)}
          onTimeUpdate={(e) => {
            const { start, end } = music.value;
            if (end !== null && e.currentTarget.currentTime >= end)
              e.currentTarget.currentTime = start ?? 0;
          }}
        />
      </DesignSection>
    </aside>
  );
}
