// The text a hook shows for a failed load: the error's own message, else the hook's fixed text.
export function errorText(error: unknown, fallback: string): string {
  if (error instanceof Error && error.message.trim()) return error.message;
  return fallback;
}
