// The queue's storage addresses: when one is too old to use, and renewing it through the
// manager's refresher (a renewal may find the file stored already).
import { markCompleted, quoted } from "./queue_transfers";
import { log } from "../../lib";
import { presignedUrlNeedsRefresh } from "./upload_rules";
import type { UploadQueueItem, UrlRefresher } from "./upload_types";

const REFRESH_FAILED_TEXT = "Failed to refresh upload URL";

export class QueueUrls {
  /** When the addresses without an expiry of their own were last fresh. */
  timestamp = 0;
  refresher: UrlRefresher | null = null;

  constructor(
    private readonly now: () => number,
    private readonly persist: () => void,
  ) {}

  needsRefresh(item: UploadQueueItem): boolean {
    return presignedUrlNeedsRefresh(item.presignedExpiresAt, this.timestamp, this.now());
  }

  /** A new address for the item (or the news that storage holds it); false when none came. */
  async refresh(item: UploadQueueItem): Promise<boolean> {
    if (!this.refresher) return false;
    log.info("UploadQueue", `Refreshing presigned URL for ${quoted(item)}`);
    try {
      const answer = await this.refresher(item);
      if (answer?.alreadyUploaded) {
        markCompleted(item);
        this.persist();
        return true;
      }
      if (!answer?.presignedUrl) return false;
      item.presignedUrl = answer.presignedUrl;
      if (answer.streamUid) {
        // A new video upload: its own id, threshold and expiry (or none) replace the old ones.
        item.streamUid = answer.streamUid;
        item.tusThresholdBytes = answer.tusThresholdBytes;
        item.presignedExpiresAt = answer.expiresAt;
      } else if (answer.expiresAt) {
        item.presignedExpiresAt = answer.expiresAt;
      }
      if (answer.storageKey) item.storageKey = answer.storageKey;
      this.timestamp = this.now();
      this.persist();
      return true;
    } catch (error) {
      log.error("UploadQueue", `Failed to refresh URL for ${quoted(item)}:`, error);
      return false;
    }
  }

  /** Renews the addresses of failed items; one that gets none says so. */
  async refreshFailed(items: readonly UploadQueueItem[]): Promise<void> {
    for (const item of items) {
      if (item.uploadMethod === "multipart") continue;
      const refreshed = await this.refresh(item);
      if (!refreshed && item.status === "failed" && !item.error) {
        item.error = REFRESH_FAILED_TEXT;
        item.failureKind = "address";
      }
    }
  }

  /** Renews every unfinished address that is missing or too old. */
  async refreshPending(
    files: readonly UploadQueueItem[],
  ): Promise<{ refreshed: number; failed: number }> {
    let refreshed = 0;
    let failed = 0;
    // Chosen before any refresh: a refresh renews the timestamp, which would hide the age of the
    // other URLs without an expiry (a video's, for one).
    const stale = files.filter(
      (item) =>
        item.status !== "completed" &&
        item.uploadMethod !== "multipart" &&
        (!item.presignedUrl || this.needsRefresh(item)),
    );
    for (const item of stale) {
      if (await this.refresh(item)) refreshed += 1;
      else failed += 1;
    }
    return { refreshed, failed };
  }
}
