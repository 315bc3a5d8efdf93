// Asking the service which storage keys the storage already holds.
import { checkUploadedFiles, log } from "../../lib";
import type { UploadQueue } from "./upload_queue";
import type { UploadQueueItem } from "./upload_types";

export const UPLOAD_CHECK_BATCH = 200;

type Check = typeof checkUploadedFiles;

/** The keys reported as stored; a failed request ends the check with what was collected. */
export async function checkUploadedStorageKeys(
  sessionId: string,
  items: readonly UploadQueueItem[],
  check: Check = checkUploadedFiles,
): Promise<Set<string>> {
  const uploaded = new Set<string>();
  const files = items
    .filter((item) => item.storageKey)
    .map((item) => ({ storage_key: item.storageKey!, size: item.size }));
  for (let start = 0; start < files.length; start += UPLOAD_CHECK_BATCH) {
    try {
      const answer = await check(sessionId, files.slice(start, start + UPLOAD_CHECK_BATCH));
      for (const key of answer.uploaded ?? []) uploaded.add(key);
    } catch (error) {
      log.warn("useUploadManager", "checkUploadedFiles failed:", error);
      break;
    }
  }
  return uploaded;
}

/** Completes the queue's unfinished items the storage holds, per upload session; how many. */
export async function markAlreadyUploaded(
  queue: UploadQueue,
  sessionId: string | undefined,
  check: Check = checkUploadedFiles,
): Promise<number> {
  const groups = new Map<string, UploadQueueItem[]>();
  for (const item of queue.items()) {
    if (item.status === "completed" || !item.storageKey) continue;
    const session = item.sessionUploadId ?? sessionId;
    if (!session) continue;
    groups.set(session, [...(groups.get(session) ?? []), item]);
  }
  let marked = 0;
  for (const [session, items] of groups) {
    marked += queue.markStorageKeysUploaded(await checkUploadedStorageKeys(session, items, check));
  }
  return marked;
}
