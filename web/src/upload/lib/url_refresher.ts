// The queue's URL refresher: a fresh storage address for an item from the service, in the item's
// own upload session; for a video, a new video upload.
import type { EngineHost } from "./engine_host";
import { log } from "../../lib";
import { mimeTypeForFile } from "./file_kinds";
import { uploadContext } from "./session_record";
import { errorText, isUploadSessionGoneError } from "./upload_errors";
import type { UploadQueueItem, UrlRefresh, UrlRefresher } from "./upload_types";

/**
 * A video is sent to the address of a video upload (tus or form POST), which an object-storage
 * URL cannot replace: it gets a new video upload, as on its first attempt.
 */
async function openVideoUploadAgain(
  host: EngineHost,
  item: UploadQueueItem,
): Promise<UrlRefresh | null> {
  const context = host.session.presignContext ?? host.session.params;
  if (!context) return null;
  const answer = await host.deps.services.createVideoDirectUpload(uploadContext(context), {
    name: item.name,
    size: item.size,
    mime_type: item.mimeType ?? mimeTypeForFile(item.name),
  });
  if (!answer.upload_url || !answer.stream_uid) return null;
  if (answer.upload_id) item.sessionUploadId = answer.upload_id;
  return {
    presignedUrl: answer.upload_url,
    streamUid: answer.stream_uid,
    tusThresholdBytes: answer.tus_threshold_bytes,
  };
}

async function presignAgain(
  host: EngineHost,
  item: UploadQueueItem,
  sessionId: string,
): Promise<UrlRefresh | null> {
  const uploadId = item.sessionUploadId ?? sessionId;
  if (!uploadId || (!item.storageKey && !item.name)) return null;
  const answer = await host.deps.services.refreshUploadPresign({
    upload_id: uploadId,
    ...(item.storageKey ? { storage_key: item.storageKey } : { name: item.name }),
    size: item.size,
    mime_type: item.mimeType ?? mimeTypeForFile(item.name),
  });
  if (answer.already_uploaded) {
    return {
      presignedUrl: "",
      alreadyUploaded: true,
      storageKey: answer.storage_key ?? item.storageKey,
    };
  }
  if (answer.presigned_url) {
    if (answer.upload_id) item.sessionUploadId = answer.upload_id;
    return {
      presignedUrl: answer.presigned_url,
      expiresAt: answer.expires_at,
      storageKey: answer.storage_key,
    };
  }
  return null;
}

export function createUrlRefresher(host: EngineHost): UrlRefresher {
  return async (item) => {
    const session = await host.ensureSession();
    if (!session) return null;
    try {
      return item.uploadMethod === "stream"
        ? await openVideoUploadAgain(host, item)
        : await presignAgain(host, item, session.uploadId);
    } catch (error) {
      const text = errorText(error);
      if (isUploadSessionGoneError(text)) {
        log.warn("UrlRefresher", `Upload session expired for "${item.name}"`);
      } else {
        log.error("UrlRefresher", `Failed for "${item.name}"`, text);
      }
      return null;
    }
  };
}
