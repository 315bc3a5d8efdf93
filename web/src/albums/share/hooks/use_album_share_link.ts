// The album's client link: its publish state, whether the client sees the latest layout, and
// publishing, copying, opening and stopping it.
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import {
  clipboard,
  getAlbumPublish,
  opener,
  publishAlbum,
  saveBookingAlbum,
  unpublishAlbum,
  type AlbumPublishState,
} from "../../../lib";
import { albumDocumentToServer, type AlbumDocument } from "../../model";
import {
  hasUnpublishedChanges,
  isWebLink,
  publishedSignature,
  SIGNATURE_DELAY_MS,
} from "../lib/share_state";

export interface ShareLinkApi {
  getAlbumPublish: typeof getAlbumPublish;
  publishAlbum: typeof publishAlbum;
  unpublishAlbum: typeof unpublishAlbum;
  saveBookingAlbum: typeof saveBookingAlbum;
  copyText: (text: string) => Promise<void>;
  openUrl: (url: string) => Promise<void>;
}

const serviceApi: ShareLinkApi = {
  getAlbumPublish,
  publishAlbum,
  unpublishAlbum,
  saveBookingAlbum,
  copyText: clipboard.writeText,
  openUrl: opener.openUrl,
};

type ShowToast = (message: string, tone?: "success" | "error") => unknown;

export interface AlbumShareLink {
  publishStatus: AlbumPublishState | null;
  shareBusy: boolean;
  shareUrl: string | null;
  isPublished: boolean;
  hasUnpublishedChanges: boolean;
  revision: number;
  publishAndCopy(): Promise<void>;
  copyLink(): Promise<void>;
  openPreview(): Promise<void>;
  stopSharing(): Promise<void>;
  refreshStatus(): Promise<void>;
}

const messageOf = (error: unknown, fallback: string) => {
  const text = error instanceof Error ? error.message : typeof error === "string" ? error : "";
  return text.trim() || fallback;
};

export function useAlbumShareLink(
  doc: AlbumDocument,
  showToast: ShowToast,
  api: ShareLinkApi = serviceApi,
): AlbumShareLink {
  const [publish, setPublish] = useState<AlbumPublishState | null>(null);
  const [published, setPublished] = useState<string | null>(null);
  const [current, setCurrent] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);
  const latest = useRef({ doc, showToast, api });
  latest.current = { doc, showToast, api };
  const { bookingId, albumId } = doc;

  // The current signature follows the document 400 ms after its last change.
  useEffect(() => {
    const timer = setTimeout(() => setCurrent(publishedSignature(doc)), SIGNATURE_DELAY_MS);
    return () => clearTimeout(timer);
  }, [doc]);

  const refreshStatus = useCallback(async () => {
    try {
      setPublish(await latest.current.api.getAlbumPublish(bookingId, albumId));
    } catch {
      // The control keeps what it knew.
    }
  }, [bookingId, albumId]);

  useEffect(() => {
    let live = true;
    latest.current.api
      .getAlbumPublish(bookingId, albumId)
      .then((state) => {
        if (!live) return;
        setPublish(state);
        if (state.published && !state.has_unpublished_changes) {
          setPublished(publishedSignature(latest.current.doc));
        }
      })
      .catch(() => undefined);
    return () => {
      live = false;
    };
  }, [bookingId, albumId]);

  const publishNow = useCallback(async (): Promise<AlbumPublishState | null> => {
    const { doc: now, api: calls, showToast: toast } = latest.current;
    setBusy(true);
    try {
      await calls.saveBookingAlbum(bookingId, albumId, { ...albumDocumentToServer(now) });
      const state = await calls.publishAlbum(bookingId, albumId);
      setPublished(publishedSignature(now));
      setCurrent(publishedSignature(now));
      setPublish(state);
      return state;
    } catch (error) {
      toast(messageOf(error, "Could not publish album"), "error");
      return null;
    } finally {
      setBusy(false);
    }
  }, [bookingId, albumId]);

  const publishAndCopy = useCallback(async () => {
    const wasPublished = Boolean(publish?.published);
    const state = await publishNow();
    if (!state?.share_url) return;
    try {
      await latest.current.api.copyText(state.share_url);
      latest.current.showToast(wasPublished ? "Updated — link copied" : "Link copied");
    } catch (error) {
      latest.current.showToast(messageOf(error, "Could not copy the link"), "error");
    }
  }, [publish, publishNow]);

  const shareUrl = publish?.share_url ?? null;

  const copyLink = useCallback(async () => {
    if (!shareUrl) return;
    await latest.current.api.copyText(shareUrl);
    latest.current.showToast("Link copied");
  }, [shareUrl]);

  const openPreview = useCallback(async () => {
    if (!isWebLink(shareUrl)) return;
    await latest.current.api.openUrl(shareUrl);
  }, [shareUrl]);

  const stopSharing = useCallback(async () => {
    setBusy(true);
    try {
      await latest.current.api.unpublishAlbum(bookingId, albumId);
      setPublish(await latest.current.api.getAlbumPublish(bookingId, albumId));
      latest.current.showToast("Album link disabled");
    } catch (error) {
      latest.current.showToast(messageOf(error, "Could not stop sharing"), "error");
    } finally {
      setBusy(false);
    }
  }, [bookingId, albumId]);

  const snapshot = { publish, publishedSignature: published, currentSignature: current };
  const changes = hasUnpublishedChanges(snapshot);
  return useMemo(
    () => ({
      publishStatus: publish,
      shareBusy: busy,
      shareUrl,
      isPublished: Boolean(publish?.published),
      hasUnpublishedChanges: changes,
      revision: publish?.revision ?? 0,
      publishAndCopy,
      copyLink,
      openPreview,
      stopSharing,
      refreshStatus,
    }),
    [
      publish,
      busy,
      shareUrl,
      changes,
      publishAndCopy,
      copyLink,
      openPreview,
      stopSharing,
      refreshStatus,
    ],
  );
}
