// What the page tells the service about where it runs.
import { app } from "./native";

interface NavigatorWithUaData {
  userAgentData?: { platform?: string };
  platform?: string;
}

/** The browser's platform name, or "" when there is none. */
export function platformName(nav: NavigatorWithUaData | undefined = globalThis.navigator): string {
  if (!nav) return "";
  return nav.userAgentData?.platform || nav.platform || "";
}

/** The `X-App-Platform` value for a platform name. */
export function appPlatformFor(name: string): string {
  if (/^win/i.test(name)) return "desktop-windows";
  if (/^mac/i.test(name)) return "desktop-macos";
  return "desktop-linux";
}

export const APP_PLATFORM_HEADER = appPlatformFor(platformName());

let versionPromise: Promise<string | null> | null = null;

/** The application version as the shell reports it, asked once; null when it cannot say. */
export function getAppVersion(): Promise<string | null> {
  versionPromise ??= app.getVersion().then(
    (version) => (typeof version === "string" && version !== "" ? version : null),
    () => null,
  );
  return versionPromise;
}
