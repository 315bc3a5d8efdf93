// Whether a queue item still holds what its last handed-out copy holds. The queue asks this of
// every item at every notice, so it compares named fields: a loop over the keys costs about
// twenty times as much on thousands of items.
import type { UploadQueueItem } from "./upload_types";

/** Every field of an item; the type below fails to build when one is missing. */
export const ITEM_FIELDS = [
  "id",
  "name",
  "renamedFrom",
  "path",
  "originalPath",
  "originalSize",
  "size",
  "presignedUrl",
  "presignedExpiresAt",
  "contentType",
  "mimeType",
  "storageKey",
  "sessionUploadId",
  "status",
  "bytesSent",
  "attempts",
  "uploadType",
  "uploadMethod",
  "photoMetadata",
  "isProof",
  "skippedExisting",
  "renditionsStarted",
  "error",
  "failureKind",
  "multipartSession",
  "streamUid",
  "tusThresholdBytes",
] as const satisfies readonly (keyof UploadQueueItem)[];

type UnlistedField = Exclude<keyof UploadQueueItem, (typeof ITEM_FIELDS)[number]>;
const everyFieldListed: [UnlistedField] extends [never] ? true : UnlistedField = true;
void everyFieldListed;

/** True when every field of the two items holds the same value (nested records by identity). */
export function sameItem(a: UploadQueueItem, b: UploadQueueItem): boolean {
  return (
    a.bytesSent === b.bytesSent &&
    a.status === b.status &&
    a.id === b.id &&
    a.name === b.name &&
    a.renamedFrom === b.renamedFrom &&
    a.path === b.path &&
    a.originalPath === b.originalPath &&
    a.originalSize === b.originalSize &&
    a.size === b.size &&
    a.presignedUrl === b.presignedUrl &&
    a.presignedExpiresAt === b.presignedExpiresAt &&
    a.contentType === b.contentType &&
    a.mimeType === b.mimeType &&
    a.storageKey === b.storageKey &&
    a.sessionUploadId === b.sessionUploadId &&
    a.attempts === b.attempts &&
    a.uploadType === b.uploadType &&
    a.uploadMethod === b.uploadMethod &&
    a.photoMetadata === b.photoMetadata &&
    a.isProof === b.isProof &&
    a.skippedExisting === b.skippedExisting &&
    a.renditionsStarted === b.renditionsStarted &&
    a.error === b.error &&
    a.failureKind === b.failureKind &&
    a.multipartSession === b.multipartSession &&
    a.streamUid === b.streamUid &&
    a.tusThresholdBytes === b.tusThresholdBytes
  );
}
