// The text a studio sends a client with a gallery link.
import { clipboard } from "../../lib";

export type SharePurpose = "review" | "download";

export interface ShareMessageInput {
  url: string;
  clientName?: string | null;
  purpose: SharePurpose;
  downloadPin?: string | null;
}

export interface BuildShareMessageInput extends ShareMessageInput {
  bookingId?: string | null;
}

/** The part of a booking's gallery settings that gives the download PIN. */
export interface GalleryPinSettings {
  requireDownloadPin?: boolean | null;
  downloadPin?: string | null;
}

/** Reads a booking's gallery settings (GET /bookings/{bookingId}/gallery-settings). */
export type GallerySettingsReader = (bookingId: string) => Promise<GalleryPinSettings>;

export function greetingName(clientName: string | null | undefined): string {
  const first = (clientName ?? "").trim().split(/\s+/)[0];
  return first || "there";
}

export function shareLinkPurpose(status: string | null | undefined): SharePurpose {
  return status === "delivered" || status === "edited" ? "download" : "review";
}

export function composeShareMessage({
  url,
  clientName,
  purpose,
  downloadPin,
}: ShareMessageInput): string {
  const verb = purpose === "download" ? "download" : "review";
  const lines = [
    `Hello ${greetingName(clientName)},`,
    "",
    `Here is your link to ${verb} your pictures.`,
    "",
    url.trim(),
  ];
  const pin = (downloadPin ?? "").trim();
  if (pin) lines.push("", `You can use pin ${pin} to download.`);
  return lines.join("\n");
}

function isWindowsPlatform(): boolean {
  return typeof navigator !== "undefined" && /^win/i.test(navigator.platform ?? "");
}

export function toPlatformLineEndings(text: string, windows = isWindowsPlatform()): string {
  return windows ? text.replace(/\r?\n/g, "\r\n") : text;
}

/** The message, with the booking's download PIN when none is given and the gallery asks for one. */
export async function buildShareMessage(
  input: BuildShareMessageInput,
  readGallerySettings: GallerySettingsReader,
): Promise<string> {
  let pin = (input.downloadPin ?? "").trim();
  if (!pin && input.bookingId) {
    try {
      const settings = await readGallerySettings(input.bookingId);
      const stored = (settings.downloadPin ?? "").trim();
      if (settings.requireDownloadPin === true && stored) pin = stored;
    } catch {
      // Without the settings the message goes without a PIN.
    }
  }
  return composeShareMessage({ ...input, downloadPin: pin });
}

/** Builds the message and copies it; rejects when the clipboard refuses. */
export async function copyShareMessage(
  input: BuildShareMessageInput,
  readGallerySettings: GallerySettingsReader,
): Promise<void> {
  const message = await buildShareMessage(input, readGallerySettings);
  await clipboard.writeText(toPlatformLineEndings(message));
}
