// Finding the originals of failed files again (where they were, in the source folder, or in a
// folder the user picks) and preparing them again for a retry.
import type { EngineHost } from "./engine_host";
import { log } from "../../lib";
import { withItemOriginals } from "./engine_state";
import { isTempUploadPath } from "./file_kinds";
import { joinFolderAndName, normalizeFileName, parentFolder } from "./file_names";
import { errorText } from "./upload_errors";
import type { UploadQueueItem, UploadType } from "./upload_types";

export const ORIGINAL_NOT_FOUND_TEXT = "Original file not found — re-add from source folder";
export const REPREPARE_FAILED_PREFIX = "Could not re-prepare file: ";

/** The folder of the first item whose original is not a temporary file. */
export function sourceFolderOfUploads(items: readonly UploadQueueItem[]): string | null {
  for (const item of items) {
    const original = item.originalPath ?? item.path;
    if (original && !isTempUploadPath(original)) return parentFolder(original);
  }
  return null;
}

async function existing(host: EngineHost, path: string | null | undefined) {
  if (!path) return false;
  try {
    return await host.deps.native.pathExists(path);
  } catch {
    return false;
  }
}

export async function locateSourceFile(
  host: EngineHost,
  item: UploadQueueItem,
): Promise<{ path: string; size: number } | null> {
  const entry = host.session.sourceFiles[item.name];
  const folder = sourceFolderOfUploads(host.queue.items());
  const candidates = [
    item.originalPath && !isTempUploadPath(item.originalPath) ? item.originalPath : null,
    item.path && !isTempUploadPath(item.path) ? item.path : null,
    entry?.path ?? null,
    folder ? joinFolderAndName(folder, item.name) : null,
  ];
  for (const path of candidates) {
    if (path && (await existing(host, path))) {
      return { path, size: entry?.size ?? item.originalSize ?? item.size };
    }
  }
  return null;
}

export async function ensureSourceFilesForRetry(
  host: EngineHost,
  failed: readonly UploadQueueItem[],
): Promise<void> {
  const sources = withItemOriginals(host.session.sourceFiles, host.queue.items(), isTempUploadPath);
  // A copy still on disk needs no original; an entry whose file moved away is no entry.
  let missing: UploadQueueItem[] = [];
  for (const item of failed) {
    if (!isTempUploadPath(item.path) || (await existing(host, item.path))) continue;
    const entry = sources[item.name];
    if (entry && (await existing(host, entry.path))) continue;
    delete sources[item.name];
    missing.push(item);
  }
  const folder = sourceFolderOfUploads(host.queue.items());
  if (folder) {
    for (const item of missing) {
      const path = joinFolderAndName(folder, item.name);
      if (path && (await existing(host, path))) {
        sources[item.name] = { path, size: item.originalSize ?? item.size };
      }
    }
    missing = missing.filter((item) => !sources[item.name]);
  }
  host.update({ sourceFiles: sources });
  if (missing.length === 0) return;
  try {
    const chosen = await host.deps.native.openFolderDialog();
    if (!chosen) return;
    const found = await host.deps.native.collectUploadPaths([chosen]);
    const byName = new Map(found.map((file) => [normalizeFileName(file.name), file]));
    for (const item of missing) {
      const file = byName.get(normalizeFileName(item.name));
      if (file) sources[item.name] = { path: file.path, size: file.size };
    }
    host.update({ sourceFiles: sources });
  } catch (error) {
    log.error("ensureSourceFilesForRetry", "Folder picker failed:", errorText(error));
  }
}

export async function reprepareFailedFiles(
  host: EngineHost,
  items: readonly UploadQueueItem[],
  uploadType: UploadType,
): Promise<void> {
  for (const item of items) {
    if (item.status !== "failed" || item.uploadMethod === "multipart") continue;
    if (await existing(host, item.path)) {
      const located = await locateSourceFile(host, item);
      if (located) {
        item.originalPath = located.path;
        item.originalSize = located.size;
      }
      item.error = undefined;
      item.failureKind = undefined;
      continue;
    }
    const located = await locateSourceFile(host, item);
    if (!located) {
      item.error = ORIGINAL_NOT_FOUND_TEXT;
      item.failureKind = "original-missing";
      continue;
    }
    try {
      const prepared = await host.prepare(
        { name: item.name, path: located.path, size: located.size },
        item.photoMetadata?.sequence ?? 0,
        uploadType,
      );
      item.path = prepared.path;
      item.size = prepared.size;
      item.contentType = prepared.contentType;
      item.mimeType = prepared.mimeType;
      item.originalPath = prepared.originalPath;
      item.originalSize = prepared.originalSize;
      item.error = undefined;
      item.failureKind = undefined;
    } catch (error) {
      item.error = `${REPREPARE_FAILED_PREFIX}${errorText(error)}`;
      item.failureKind = "reprepare";
    }
  }
}
