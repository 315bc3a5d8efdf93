// Running the effects the manager's transitions ask for.
import type { EngineHost } from "./engine_host";
import { log } from "../../lib";
import { generateRenditions, removeQuietly, type RenditionCandidate } from "./renditions";
import type { EngineEffect } from "./transitions";
import { errorText } from "./upload_errors";
import { goOnWithoutJournal } from "./upload_journal";
import { markStored, recoverStaleUploadUrls, skipInGallery } from "./upload_retry";

export async function runEffect(
  host: EngineHost,
  effect: EngineEffect,
  recoverJournal: () => Promise<void>,
): Promise<void> {
  const queue = host.queue;
  switch (effect.type) {
    case "completeUpload":
      try {
        await host.deps.services.completeUpload(effect.body);
      } catch (error) {
        log.error("useUploadManager", "Post-upload complete failed:", errorText(error));
      }
      return;
    case "makeRenditions":
      markRenditionsStarted(host, effect.candidates);
      void generateRenditions(effect.candidates, effect.handed, {
        ...host.deps.services,
        ...host.deps.native,
      });
      return;
    case "removeTempFiles":
      removeQuietly(effect.paths, host.deps.native.cleanupTempFiles);
      return;
    case "writeSessionRecord":
      return host.writeSessionRecord();
    case "clearSessionRecord":
      return host.clearSessionRecord();
    case "settleJournal": {
      // A journal the store refuses is reported; the completion goes on.
      if (effect.finished) return host.journal.clear().catch(goOnWithoutJournal);
      const completed = queue
        .items()
        .filter((item) => !item.isProof && item.status === "completed")
        .map((item) => ({ name: item.name, state: "completed" as const }));
      return host.journal.apply(completed).catch(goOnWithoutJournal);
    }
    case "recoverJournal":
      return recoverJournal();
    case "abortMultipart":
      await host.deps.services
        .abortMultipartUpload(effect.uploadId, effect.storageKey)
        .catch(() => undefined);
      return;
    case "cancelQueue":
      queue.clear();
      return;
    case "markStored":
      return markStored(host);
    case "skipInGallery":
      return skipInGallery(host);
    case "recoverStaleUrls":
      return recoverStaleUploadUrls(host);
    case "startOrFinish":
      if (queue.hasPendingWork()) void queue.start();
      else await queue.finishIfAllDone();
      return;
    case "setState":
      if (effect.withFiles) host.showFiles(effect.patch);
      else host.setState(effect.patch);
      return;
    case "log":
      log[effect.level]("useUploadManager", effect.text);
      return;
  }
}

/**
 * The queue's items whose renditions are being made, marked so the completion after a retry
 * leaves them out; the mark is stored with the queue's next write.
 */
function markRenditionsStarted(host: EngineHost, candidates: readonly RenditionCandidate[]): void {
  const keys = new Set(candidates.map((c) => c.storageKey));
  for (const item of host.queue.items()) {
    if (item.storageKey && keys.has(item.storageKey)) item.renditionsStarted = true;
  }
}
