// A studio-wide text setting (the gallery disclaimer, the invoice policy) as its block edits it.

export const AUTOSAVE_DELAY_MS = 800;
export const SAVED_INDICATION_MS = 1500;
export const DISCLAIMER_MAX_LENGTH = 500;
export const POLICY_MAX_LENGTH = 4000;

export interface TextSettingValue {
  text: string;
  enabled: boolean;
}

/** Characters as a person counts them: an emoji or an accented letter from another script is one. */
export function characterCount(text: string): number {
  return Array.from(text).length;
}

/** The first `max` characters, never splitting a character in two. */
export function cutToLength(text: string, max: number): string {
  if (text.length <= max) return text;
  return Array.from(text).slice(0, max).join("");
}

/** What is stored for an edited text: trimmed, and null when nothing is left. */
export function storedText(text: string): string | null {
  const trimmed = text.trim();
  return trimmed === "" ? null : trimmed;
}

/** The service's null text reads as empty; anything but false counts as on. */
export function readTextSetting(text: unknown, enabled: unknown): TextSettingValue {
  return { text: typeof text === "string" ? text : "", enabled: enabled !== false };
}
