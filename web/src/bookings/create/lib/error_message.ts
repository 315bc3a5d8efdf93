/** The failure's own message, or the form's fixed text when it has none. */
export function messageOr(error: unknown, fallback: string): string {
  const message = error instanceof Error ? error.message : typeof error === "string" ? error : "";
  return message.trim() === "" ? fallback : message;
}
