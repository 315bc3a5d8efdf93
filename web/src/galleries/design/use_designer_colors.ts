// The designer's colour theme: a preset saved at once, "Custom" saved with the colours it
// starts from, and typed colours saved a moment after the last keystroke. Colours still waiting
// when the designer closes are sent then rather than dropped (a hex typed then the back button
// clicked leaves its field just before closing).
import { useEffect, useRef, useState } from "react";
import { updateSelectionDesign } from "../../lib";
import { useToast } from "../../ui";
import {
  DEFAULT_CUSTOM_COLORS,
  customColorsOf,
  themeAfterClick,
  type ThemeColors,
} from "./design_values";
import { useDesignField } from "./use_design_state";

const CUSTOM_COLOR_DELAY_MS = 400;

export function useDesignerColors(
  selectionId: string,
  initialTheme: string | null,
  initialColors: ThemeColors | null,
  onSaved: () => void,
) {
  const { showToast } = useToast();
  const theme = useDesignField<string | null>(selectionId, initialTheme, onSaved);
  const colors = useDesignField<ThemeColors>(
    selectionId,
    initialColors ?? DEFAULT_CUSTOM_COLORS,
    onSaved,
  );
  const [customBusy, setCustomBusy] = useState(false);
  const colorTimer = useRef<number | undefined>(undefined);
  const pendingColors = useRef<ThemeColors | null>(null);
  const saveColors = useRef<(next: ThemeColors) => void>(() => undefined);
  saveColors.current = (next: ThemeColors) => {
    updateSelectionDesign(selectionId, { color_theme: "custom", custom_colors: next }).then(
      onSaved,
      () => showToast("Failed to update gallery design", "error"),
    );
  };
  useEffect(
    () => () => {
      window.clearTimeout(colorTimer.current);
      if (pendingColors.current) saveColors.current(pendingColors.current);
      pendingColors.current = null;
    },
    [],
  );

  const clickPreset = (key: string) => {
    const next = themeAfterClick(theme.value, key);
    if (next !== undefined) void theme.save("color_theme", next);
  };
  const clickCustom = async () => {
    // Choosing "Custom" again leaves everything as it is.
    if (themeAfterClick(theme.value, "custom") === undefined) return;
    const previous = theme.value;
    theme.set("custom");
    setCustomBusy(true);
    try {
      const answer = await updateSelectionDesign(selectionId, {
        color_theme: "custom",
        custom_colors: colors.value,
      });
      colors.set(customColorsOf(answer.custom_colors));
      onSaved();
    } catch {
      theme.set(previous);
      showToast("Failed to update gallery design", "error");
    } finally {
      setCustomBusy(false);
    }
  };
  const changeColor = (key: keyof ThemeColors, hex: string) => {
    const next = { ...colors.value, [key]: hex };
    colors.set(next);
    window.clearTimeout(colorTimer.current);
    pendingColors.current = next;
    colorTimer.current = window.setTimeout(() => {
      pendingColors.current = null;
      saveColors.current(next);
    }, CUSTOM_COLOR_DELAY_MS);
  };

  return {
    theme: theme.value,
    colors: colors.value,
    busy: theme.busy || colors.busy || customBusy,
    clickPreset,
    clickCustom,
    changeColor,
  };
}

export type DesignerColors = ReturnType<typeof useDesignerColors>;
