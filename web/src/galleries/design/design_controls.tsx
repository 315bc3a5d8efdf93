// The designer's controls: option rows, the theme swatches and the custom colour fields.
import { useEffect, useState } from "react";
import { joinClassNames } from "../../ui";
import { COLOR_THEME_PRESETS, hexInput, type Option, type ThemeColors } from "./design_values";

export function DesignSection(props: { title: string; children: React.ReactNode; hint?: string }) {
  return (
    <section className="flex flex-col gap-2">
      <h3 className="text-[11px] font-semibold tracking-wide text-nobra-gray-400 uppercase">
        {props.title}
      </h3>
      {props.children}
      {props.hint && <p className="text-[11px] text-nobra-gray-400">{props.hint}</p>}
    </section>
  );
}

export function DesignOptionRow(props: {
  label: string;
  options: Option[];
  value: string;
  disabled: boolean;
  onChange: (key: string) => void;
}) {
  return (
    <DesignSection title={props.label}>
      <div
        role="radiogroup"
        aria-label={props.label}
        className="flex gap-1 rounded-button bg-nobra-surface p-1 ring-1 ring-nobra-border"
      >
        {props.options.map(([key, label]) => (
          <button
            key={key}
            type="button"
            role="radio"
            aria-checked={props.value === key}
            disabled={props.disabled}
            onClick={() => props.value !== key && props.onChange(key)}
            className={joinClassNames(
              "h-7 flex-1 rounded-[6px] text-[12px] transition-colors disabled:cursor-not-allowed",
              props.value === key
                ? "bg-nobra-primary text-white"
                : "text-nobra-gray-400 hover:text-nobra-fg",
            )}
          >
            {label}
          </button>
        ))}
      </div>
    </DesignSection>
  );
}

export function ThemePicker(props: {
  value: string | null;
  custom: ThemeColors;
  disabled: boolean;
  onPreset: (key: string) => void;
  onCustom: () => void;
}) {
  const swatch = (colors: ThemeColors) => (
    <span className="flex h-8 w-full overflow-hidden rounded-[6px] ring-1 ring-black/10">
      <span className="flex-[2]" style={{ background: colors.background }} />
      <span className="flex-1" style={{ background: colors.text }} />
      <span className="flex-1" style={{ background: colors.accent }} />
    </span>
  );
  return (
    <DesignSection title="Theme">
      <div className="grid grid-cols-2 gap-2">
        {[...COLOR_THEME_PRESETS, { key: "custom", label: "Custom", ...props.custom }].map(
          (theme) => (
            <button
              key={theme.key}
              type="button"
              aria-pressed={props.value === theme.key}
              disabled={props.disabled}
              onClick={() =>
                theme.key === "custom" ? props.onCustom() : props.onPreset(theme.key)
              }
              className={joinClassNames(
                "flex flex-col gap-1.5 rounded-card p-2 text-left text-[12px] ring-1 transition-colors disabled:cursor-not-allowed",
                props.value === theme.key
                  ? "ring-2 ring-nobra-primary"
                  : "ring-nobra-border hover:ring-nobra-gray-400",
              )}
            >
              {swatch(theme)}
              {theme.label}
            </button>
          ),
        )}
      </div>
    </DesignSection>
  );
}

export function ColorField(props: {
  label: string;
  value: string;
  disabled: boolean;
  onChange: (hex: string) => void;
}) {
  const [text, setText] = useState(props.value);
  useEffect(() => setText(props.value), [props.value]);
  const commit = () => {
    const hex = hexInput(text);
    if (hex) {
      setText(hex);
      if (hex !== props.value) props.onChange(hex);
    } else setText(props.value);
  };
  return (
    <label className="flex items-center gap-2 text-[12px]">
      <input
        type="color"
        aria-label={`${props.label} colour`}
        value={props.value.toLowerCase()}
        disabled={props.disabled}
        onChange={(e) => props.onChange(e.target.value.toUpperCase())}
        className="h-8 w-8 cursor-pointer rounded-[6px] border-0 bg-transparent p-0"
      />
      <span className="w-20 text-nobra-gray-400">{props.label}</span>
      <input
        aria-label={props.label}
        value={text}
        disabled={props.disabled}
        onChange={(e) => setText(e.target.value)}
        onBlur={commit}
        onKeyDown={(e) => {
          if (e.key === "Enter") e.currentTarget.blur();
        }}
        className="h-8 w-24 rounded-button bg-nobra-surface px-2 font-mono text-[12px] uppercase ring-1 ring-nobra-border"
      />
    </label>
  );
}
