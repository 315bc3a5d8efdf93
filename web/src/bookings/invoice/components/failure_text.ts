// The text a failed action shows: the error's own message, else the action's fixed text.
import { errorText } from "../../../ui";

export function failureText(failure: unknown, fallback: string): string {
  return errorText(failure).trim() || fallback;
}
