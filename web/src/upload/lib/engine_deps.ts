// What the upload manager talks to: the studio service's upload endpoints, the native upload
// and derivative commands, the queue's own senders and the persistent store.
import {
  abortMultipartUpload,
  checkUploadedFiles,
  completeRenditions,
  completeUpload,
  createVideoDirectUpload,
  initiateMultipartUpload,
  presignRenditions,
  presignUploads,
  refreshUploadPresign,
} from "../../lib";
import { getSelection } from "../../lib";
import { storeGet, storeSet } from "../../lib";
import {
  cleanupTempFiles,
  collectUploadPaths,
  compressProofToTemp,
  compressToTemp,
  makeRenditionsToTemp,
  openFolderDialog,
  pathExists,
  readImageMetadata,
  uploadFile,
} from "../../lib";
import type { Lifetime } from "./lifetime";
import { defaultQueueDeps, type QueueDeps } from "./upload_queue";

export const services = {
  presignUploads,
  refreshUploadPresign,
  checkUploadedFiles,
  initiateMultipartUpload,
  createVideoDirectUpload,
  completeUpload,
  abortMultipartUpload,
  getSelection,
  presignRenditions,
  completeRenditions,
};

export const native = {
  readImageMetadata,
  compressToTemp,
  compressProofToTemp,
  makeRenditionsToTemp,
  cleanupTempFiles,
  uploadFile,
  pathExists,
  collectUploadPaths,
  openFolderDialog,
};

export interface ManagerDeps {
  services: typeof services;
  native: typeof native;
  queue: Partial<QueueDeps>;
  store: { get: typeof storeGet; set: typeof storeSet };
}

export const defaultManagerDeps: ManagerDeps = {
  services,
  native,
  queue: {},
  store: { get: storeGet, set: storeSet },
};

const QUEUE_SENDERS = [
  "uploadFile",
  "uploadFilePart",
  "uploadVideoTus",
  "uploadVideoSimple",
  "getMultipartPartUrl",
  "completeMultipartUpload",
] as const satisfies readonly (keyof QueueDeps)[];

/**
 * The dependencies with everything that leaves the page guarded by the lifetime. The queue's own
 * store writes are not: it stops writing when destroyed, after writing its list a last time.
 */
export function guardedDeps(deps: ManagerDeps, life: Lifetime): ManagerDeps {
  const queue: QueueDeps = { ...defaultQueueDeps, ...deps.queue };
  return {
    services: life.guardAll(deps.services, Object.keys(deps.services) as (keyof typeof services)[]),
    native: life.guardAll(deps.native, Object.keys(deps.native) as (keyof typeof native)[]),
    queue: life.guardAll(queue, QUEUE_SENDERS),
    store: life.guardAll(deps.store, ["get", "set"]),
  };
}
