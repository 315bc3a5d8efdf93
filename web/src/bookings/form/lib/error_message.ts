import { errorText } from "../../../ui";

/** The failure's own message, or the form's fixed text when it has none. */
export function messageOr(error: unknown, fallback: string): string {
  return errorText(error).trim() || fallback;
}
