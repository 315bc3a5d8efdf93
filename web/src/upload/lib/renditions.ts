// Renditions of uploaded photos: presigned in batches, made and sent by a few workers each, the
// temporary files removed in every case.
import {
  completeRenditions,
  presignRenditions,
  cleanupTempFiles,
  makeRenditionsToTemp,
  uploadFile,
  log,
} from "../../lib";
import { errorText } from "./upload_errors";

export const RENDITION_BATCH = 50;
export const RENDITION_WORKERS = 4;

export interface RenditionCandidate {
  storageKey: string;
  /** The local file the renditions are made from. */
  source: string;
}

export interface RenditionDeps {
  presignRenditions: typeof presignRenditions;
  completeRenditions: typeof completeRenditions;
  makeRenditionsToTemp: typeof makeRenditionsToTemp;
  uploadFile: typeof uploadFile;
  cleanupTempFiles: typeof cleanupTempFiles;
}

const defaultDeps: RenditionDeps = {
  presignRenditions,
  completeRenditions,
  makeRenditionsToTemp,
  uploadFile,
  cleanupTempFiles,
};

export function removeQuietly(
  paths: string[],
  cleanup: typeof cleanupTempFiles = cleanupTempFiles,
): void {
  if (paths.length === 0) return;
  cleanup(paths).catch(() => undefined);
}

/** True when every rendition of the candidate reached storage. */
async function sendRenditions(
  candidate: RenditionCandidate,
  urls: Map<string, string>,
  deps: RenditionDeps,
): Promise<boolean> {
  const made = await deps.makeRenditionsToTemp(candidate.source);
  try {
    for (const rendition of made) {
      const url = urls.get(rendition.name);
      if (!url) return false;
      const result = await deps.uploadFile({
        url,
        filePath: rendition.temp_path,
        fileId: `rendition-${rendition.name}-${candidate.storageKey}`,
        contentType: "image/jpeg",
      });
      if (!result.success)
        throw new Error(result.error ?? `Rendition ${rendition.name} PUT failed`);
    }
    return true;
  } finally {
    removeQuietly(
      made.map((r) => r.temp_path),
      deps.cleanupTempFiles,
    );
  }
}

async function renditionBatch(batch: RenditionCandidate[], deps: RenditionDeps): Promise<void> {
  const answer = await deps.presignRenditions(batch.map((c) => c.storageKey));
  const targets = new Map(
    (answer.files ?? []).map((f) => [
      f.storage_key,
      new Map(f.renditions.map((r) => [r.name, r.presigned_url])),
    ]),
  );
  const done: string[] = [];
  let next = 0;
  const worker = async () => {
    while (next < batch.length) {
      const candidate = batch[next++];
      const urls = targets.get(candidate.storageKey);
      if (!urls) continue;
      try {
        if (await sendRenditions(candidate, urls, deps)) done.push(candidate.storageKey);
      } catch (error) {
        log.error("renditions", `Failed for "${candidate.storageKey}"`, errorText(error));
      }
    }
  };
  await Promise.all(Array.from({ length: Math.min(RENDITION_WORKERS, batch.length) }, worker));
  if (done.length > 0) await deps.completeRenditions(done);
}

export async function generateRenditions(
  candidates: readonly RenditionCandidate[],
  tempToRemove: string[],
  deps: RenditionDeps = defaultDeps,
): Promise<void> {
  try {
    for (let start = 0; start < candidates.length; start += RENDITION_BATCH) {
      try {
        await renditionBatch(candidates.slice(start, start + RENDITION_BATCH), deps);
      } catch (error) {
        log.error("renditions", "Batch failed:", errorText(error));
      }
    }
  } finally {
    removeQuietly(tempToRemove, deps.cleanupTempFiles);
  }
}
