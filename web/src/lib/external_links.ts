// Pages that open outside the application: in the system browser inside the shell, in a new
// browser window otherwise. Never inside the page itself.
import { config } from "./config";
import { isDesktopShell, opener } from "./native";

export const PRIVACY_POLICY_URL = `${config.websiteBase}/privacy.html`;

export async function openInBrowser(url: string): Promise<void> {
  if (isDesktopShell()) {
    await opener.openUrl(url);
    return;
  }
  window.open(url, "_blank", "noopener,noreferrer");
}
