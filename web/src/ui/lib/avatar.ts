export const AVATAR_TONES = ["primary", "pink", "yellow", "green", "blue", "red"] as const;
export type AvatarTone = (typeof AVATAR_TONES)[number];

/** Two letters for an avatar: first and last word's initials, or a single word's first two. */
export function initials(name: string): string {
  const words = name.trim().split(/\s+/).filter(Boolean);
  if (words.length === 0) return "?";
  if (words.length === 1) return words[0].slice(0, 2).toUpperCase();
  return (words[0][0] + words[words.length - 1][0]).toUpperCase();
}

/** Up to two letters: the first of each word, in order (a client's or a lead's picture). */
export function leadingInitials(name: string): string {
  const letters = name
    .trim()
    .split(/\s+/)
    .filter(Boolean)
    .map((word) => word[0])
    .slice(0, 2)
    .join("")
    .toUpperCase();
  return letters === "" ? "?" : letters;
}

/** Which letters an avatar shows: `initials` or `leadingInitials`. */
export type InitialsRule = "first-and-last" | "leading";

export function initialsBy(rule: InitialsRule, name: string): string {
  return rule === "leading" ? leadingInitials(name) : initials(name);
}

/** A colour that stays the same for a name across runs and machines. */
export function avatarTone(name: string): AvatarTone {
  let hash = 0;
  for (let i = 0; i < name.length; i++) {
    hash = (Math.imul(hash, 31) + name.charCodeAt(i)) | 0;
  }
  // Math.abs of the smallest 32-bit integer is still exact in a double.
  return AVATAR_TONES[Math.abs(hash) % AVATAR_TONES.length];
}
