// What a share row can do: copy or open its link, switch its prices, delete it. Each share keeps
// its own busy mark, so one answer never frees another share still waiting.
import { useCallback } from "react";
import {
  clipboard,
  deleteRateCardShare,
  openInBrowser,
  updateRateCardShare,
  type RateCardShare,
} from "../../lib";
import { errorText, useBusyIds, type ToastApi } from "../../ui";
import { isWebLink } from "../lib";

export interface RateCardShareActions {
  isBusy: (publicId: string) => boolean;
  copyLink: (url: string) => Promise<void>;
  openPreview: (url: string) => Promise<void>;
  togglePrices: (publicId: string, visible: boolean) => Promise<RateCardShare | null>;
  remove: (publicId: string) => Promise<boolean>;
}

const NOT_A_WEB_LINK = "This link is not a web address";

/** Writes a web link to the desktop clipboard; anything else is refused. */
export async function copyWebLink(url: string): Promise<void> {
  if (!isWebLink(url)) throw new Error(NOT_A_WEB_LINK);
  await clipboard.writeText(url);
}

export function useRateCardShareActions(showToast: ToastApi["showToast"]): RateCardShareActions {
  const { isBusy, runFor } = useBusyIds();

  const copyLink = useCallback(
    async (url: string) => {
      try {
        await copyWebLink(url);
        showToast("Link copied");
      } catch (failure) {
        showToast(errorText(failure, "Could not copy link"), "error");
      }
    },
    [showToast],
  );

  const openPreview = useCallback(
    async (url: string) => {
      if (!isWebLink(url)) {
        showToast(NOT_A_WEB_LINK, "error");
        return;
      }
      try {
        await openInBrowser(url);
      } catch (failure) {
        showToast(errorText(failure, "Could not open link"), "error");
      }
    },
    [showToast],
  );

  const togglePrices = useCallback(
    (publicId: string, visible: boolean) =>
      runFor(publicId, async () => {
        try {
          const updated = await updateRateCardShare(publicId, visible);
          showToast(visible ? "Prices are now visible" : "Prices are now hidden");
          return updated;
        } catch (failure) {
          showToast(errorText(failure, "Could not update this link"), "error");
          return null;
        }
      }),
    [runFor, showToast],
  );

  const remove = useCallback(
    (publicId: string) =>
      runFor(publicId, async () => {
        try {
          await deleteRateCardShare(publicId);
          showToast("Rate card link deleted");
          return true;
        } catch (failure) {
          showToast(errorText(failure, "Could not delete link"), "error");
          return false;
        }
      }),
    [runFor, showToast],
  );

  return { isBusy, copyLink, openPreview, togglePrices, remove };
}
