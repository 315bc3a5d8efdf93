/** An error's message, or the text itself when a string was thrown (as the shell does). */
export function errorText(error: unknown): string {
  if (error instanceof Error) return error.message;
  if (typeof error === "string") return error;
  return "";
}
