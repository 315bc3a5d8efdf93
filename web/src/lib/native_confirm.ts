// A yes/no question in the shell's own confirmation dialog (the browser's outside the shell).
import { dialog, isDesktopShell } from "./native";

export interface ConfirmOptions {
  title?: string;
  kind?: "info" | "warning" | "error";
}

/** True when the user confirmed. */
export async function confirmNative(
  message: string,
  options: ConfirmOptions = {},
): Promise<boolean> {
  const { title = "Nobra", kind = "warning" } = options;
  if (!isDesktopShell()) return window.confirm(message);
  return dialog.confirm(message, { title, kind });
}
