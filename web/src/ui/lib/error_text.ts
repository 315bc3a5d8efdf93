/**
 * The text of anything thrown: an error's message, or the text itself when a string was thrown
 * (as the shell does); the fallback when neither has any words.
 */
export function errorText(error: unknown, fallback = ""): string {
  const text = error instanceof Error ? error.message : typeof error === "string" ? error : "";
  return text.trim() === "" ? fallback : text;
}
