// The download PIN as the settings pane keeps it, and the safe way to issue a new one.
import type { GallerySettings } from "../../lib";

export interface PinState {
  requireDownloadPin: boolean;
  pinMasked: string;
  pinFull: string | null;
}

export const MASKED_PIN = "****";

export function pinStateFromSettings(settings: GallerySettings | null | undefined): PinState {
  return {
    requireDownloadPin: settings?.requireDownloadPin === true,
    pinMasked: settings?.download_pin_masked || MASKED_PIN,
    pinFull: settings?.downloadPin ?? null,
  };
}

export type RegenerateOutcome =
  | { kind: "issued"; state: PinState }
  /** The old PIN may still stand: nothing was switched off. */
  | { kind: "failed"; error: unknown }
  /** The PIN went off and could not be switched on again; `state` is what the service holds. */
  | { kind: "left-off"; state: PinState | null; error: unknown };

export interface PinService {
  update: (requireDownloadPin: boolean) => Promise<GallerySettings>;
  load: () => Promise<GallerySettings>;
}

/**
 * Issues a new PIN by switching it off and on. Switching it on again is tried twice; should both
 * fail the state is read back, so the pane shows what the gallery really has.
 */
export async function regeneratePin(service: PinService): Promise<RegenerateOutcome> {
  try {
    await service.update(false);
  } catch (error) {
    return { kind: "failed", error };
  }
  let lastError: unknown;
  for (let attempt = 0; attempt < 2; attempt++) {
    try {
      return { kind: "issued", state: pinStateFromSettings(await service.update(true)) };
    } catch (error) {
      lastError = error;
    }
  }
  let state: PinState | null = null;
  try {
    state = pinStateFromSettings(await service.load());
  } catch {
    // The message below still tells the truth: the last thing the service accepted was "off".
  }
  if (state?.requireDownloadPin) return { kind: "issued", state };
  return { kind: "left-off", state, error: lastError };
}

export const PIN_LEFT_OFF_TITLE = "The gallery PIN is off";
export const PIN_LEFT_OFF_DETAIL =
  "A new PIN could not be switched on. Turn on Require PIN to protect the gallery.";
