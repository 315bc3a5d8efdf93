// The editor's picture actions: uploads from the computer onto the hero, band or work grid, and
// the logo upload, each applying its list rule and saving at once.
import { useCallback, useState } from "react";
import {
  openFilesDialog,
  presignPortfolioLogo,
  updatePortfolio,
  uploadFile,
  type PortfolioItem,
} from "../../lib";
import { errorText, useToast } from "../../ui";
import { portfolioFileId, uploadPortfolioMedia } from "../lib/portfolio_media";
import { progressKey } from "../lib/upload_progress";
import {
  addWork,
  replaceWork,
  setBand,
  setHero,
  type AddMediaTarget,
} from "../lib/portfolio_items";
import type { PageSaves } from "./use_page_saves";
import type { PortfolioState } from "./use_portfolio";
import { useUploadProgress } from "./use_upload_progress";

const MEDIA_FILTER = {
  name: "Photos & videos",
  extensions: ["jpg", "jpeg", "png", "webp", "mp4", "mov"],
};
const LOGO_FILTER = { name: "Images", extensions: ["jpg", "jpeg", "png"] };

type Uploading = "hero" | "band" | "work" | "logo";

async function pickOne(filter: { name: string; extensions: string[] }): Promise<string | null> {
  const paths = await openFilesDialog({ multiple: false, filters: [filter] });
  return paths?.[0] ?? null;
}

export function useMediaActions(page: PortfolioState, saves: PageSaves) {
  const { showToast } = useToast();
  const [uploading, setUploading] = useState<ReadonlySet<Uploading>>(new Set());
  const [logoVersion, setLogoVersion] = useState<number | null>(null);
  const { progress, watch } = useUploadProgress();
  const mark = (what: Uploading, on: boolean) =>
    setUploading((now) => {
      const next = new Set(now);
      if (on) next.add(what);
      else next.delete(what);
      return next;
    });

  const applyItem = useCallback(
    (target: AddMediaTarget, item: PortfolioItem) => {
      const video = item.mediaType === "video";
      if (target === "hero") {
        saves.saveNow((d) => ({ items: setHero(d.items, item) }));
        showToast(video ? "Hero video updated" : "Hero photo updated");
      } else if (target === "band") {
        saves.saveNow((d) => ({ items: setBand(d.items, item) }));
        showToast(video ? "Band video updated" : "Band photo updated");
      } else if (target === "add-work") {
        saves.saveNow((d) => ({ items: addWork(d.items, item) }));
        showToast("Added to portfolio");
      } else {
        saves.saveNow((d) => ({ items: replaceWork(d.items, target, item) }));
        showToast("Replaced");
      }
    },
    [saves, showToast],
  );

  const uploadFromComputer = useCallback(
    async (target: AddMediaTarget) => {
      const path = await pickOne(MEDIA_FILTER);
      if (!path) return;
      const kind = target === "hero" || target === "band" ? target : "work";
      const fileId = portfolioFileId(kind);
      const forget = watch(progressKey(target), fileId);
      mark(kind, true);
      try {
        applyItem(target, await uploadPortfolioMedia(path, fileId));
      } catch (failure) {
        const fallback =
          kind === "hero"
            ? "Failed to upload hero media"
            : kind === "band"
              ? "Failed to upload band media"
              : "Failed to upload media";
        showToast(errorText(failure, fallback), "error");
      } finally {
        forget();
        mark(kind, false);
      }
    },
    [applyItem, showToast, watch],
  );

  const uploadLogo = useCallback(async () => {
    saves.holdTextSave();
    mark("logo", true);
    try {
      const path = await pickOne(LOGO_FILTER);
      if (!path) return;
      const contentType = path.toLowerCase().endsWith(".png") ? "image/png" : "image/jpeg";
      const { storageKey, presignedUrl } = await presignPortfolioLogo(contentType);
      const sent = await uploadFile({
        url: presignedUrl,
        filePath: path,
        fileId: `studio-logo-${storageKey}`,
        contentType,
      });
      if (!sent.success) throw new Error(sent.error || "Upload failed");
      page.patchCache({ logoUrl: storageKey });
      setLogoVersion(Date.now());
      try {
        const saved = await updatePortfolio({ logoUrl: storageKey });
        page.patchCache({ ...saved, logoUrl: saved.logoUrl ?? storageKey });
        setLogoVersion(Date.now());
        await page.refresh();
        showToast("Logo updated");
      } catch {
        await page.refresh();
        showToast("Upload finished but could not save — try again", "error");
      }
    } catch (failure) {
      showToast(errorText(failure, "Could not upload logo"), "error");
    } finally {
      mark("logo", false);
    }
  }, [page, saves, showToast]);

  return { uploading, progress, uploadFromComputer, uploadLogo, logoVersion, applyItem };
}
