// Preparing photos before upload: metadata, a compressed review copy, a JPEG proof of a RAW
// original; and preparing many files six at a time while handing them on strictly in order.
import {
  compressProofToTemp,
  compressToTemp,
  readImageMetadata,
  type ImageMetadata,
  log,
} from "../../lib";
import { isRawFile, mediaKindOfFile, mimeTypeForFile, proofFileName } from "./file_kinds";
import { errorText } from "./upload_errors";
import type { UploadType } from "./upload_types";

export const PREPARE_CONCURRENCY = 6;
export const PRESIGN_BATCH = 50;
export const SELECTION_MAX_WIDTH = 2400;
export const SELECTION_JPEG_QUALITY = 97;

export interface SourceFile {
  name: string;
  path: string;
  size: number;
  /** The file's own name, when the run sends it under another (another file had its name). */
  renamedFrom?: string;
}

export interface PreparedUploadFile {
  name: string;
  path: string;
  originalPath: string;
  originalSize: number;
  size: number;
  contentType: string;
  mimeType: string;
  sequence: number;
  renamedFrom?: string;
  meta?: ImageMetadata;
  proofName?: string;
  proofPath?: string;
  proofSize?: number;
}

export interface PrepareOptions {
  uploadType: UploadType;
  /** Prepared copies are added here, to be removed later. */
  tempPaths: string[];
  studioName?: string | null;
  watermark?: boolean;
  showLogo?: boolean;
}

export interface PrepareNative {
  readImageMetadata: typeof readImageMetadata;
  compressToTemp: typeof compressToTemp;
  compressProofToTemp: typeof compressProofToTemp;
}

const defaultNative: PrepareNative = { readImageMetadata, compressToTemp, compressProofToTemp };

/** The file as it is, for a video or a file whose preparation failed. */
export function unpreparedFile(file: SourceFile, sequence: number): PreparedUploadFile {
  const type = mimeTypeForFile(file.name);
  return {
    name: file.name,
    path: file.path,
    originalPath: file.path,
    originalSize: file.size,
    size: file.size,
    contentType: type,
    mimeType: type,
    sequence,
    ...(file.renamedFrom ? { renamedFrom: file.renamedFrom } : {}),
  };
}

export async function prepareUploadFile(
  file: SourceFile,
  sequence: number,
  options: PrepareOptions,
  native: PrepareNative = defaultNative,
): Promise<PreparedUploadFile> {
  const prepared = unpreparedFile(file, sequence);
  if (mediaKindOfFile(file.name) !== "image") return prepared;
  try {
    prepared.meta = await native.readImageMetadata(file.path);
  } catch {
    log.warn("prepare", "Metadata unavailable for", file.name);
  }
  if (options.uploadType === "selection") {
    try {
      const copy = await native.compressToTemp({
        filePath: file.path,
        maxWidth: SELECTION_MAX_WIDTH,
        quality: SELECTION_JPEG_QUALITY,
        studioName: options.studioName ?? null,
        watermark: options.watermark ?? true,
        showLogo: options.showLogo ?? false,
      });
      options.tempPaths.push(copy.temp_path);
      prepared.path = copy.temp_path;
      prepared.size = copy.size;
      prepared.contentType = "image/jpeg";
      prepared.mimeType = "image/jpeg";
    } catch (error) {
      log.warn("prepare", "Selection compression unavailable for", file.name, errorText(error));
    }
  } else if (isRawFile(file.name)) {
    try {
      const proof = await native.compressProofToTemp(file.path);
      options.tempPaths.push(proof.temp_path);
      prepared.proofPath = proof.temp_path;
      prepared.proofSize = proof.size;
      prepared.proofName = proofFileName(file.name);
    } catch (error) {
      log.warn("prepare", "RAW proof generation unavailable for", file.name, errorText(error));
    }
  }
  return prepared;
}

export interface OrderedPreparation<F> {
  prepare(file: F, index: number): Promise<PreparedUploadFile>;
  /** The fallback for a file whose preparation threw. */
  unprepared(file: F, index: number): PreparedUploadFile;
  onPrepared(count: number): void;
  /** Handed on one at a time, in order. */
  onChunk(chunk: PreparedUploadFile[]): Promise<void>;
  isCancelled(): boolean;
  concurrency?: number;
  chunkSize?: number;
}

/**
 * Prepares the files with a few workers and hands them on in request order: the next chunk as
 * soon as it is prepared without a gap, while the workers go on.
 */
export async function prepareFilesInOrder<F extends { name: string }>(
  files: readonly F[],
  plan: OrderedPreparation<F>,
): Promise<void> {
  const chunkSize = plan.chunkSize ?? PRESIGN_BATCH;
  const prepared: (PreparedUploadFile | undefined)[] = new Array(files.length);
  let next = 0;
  let done = 0;
  let handed = 0;
  let chain: Promise<void> = Promise.resolve();

  const handOn = () => {
    for (;;) {
      let ready = 0;
      while (ready < chunkSize && handed + ready < files.length && prepared[handed + ready]) {
        ready += 1;
      }
      if (ready === 0 || (ready < chunkSize && handed + ready < files.length)) return;
      const chunk = prepared.slice(handed, handed + ready) as PreparedUploadFile[];
      handed += ready;
      chain = chain.then(() => (plan.isCancelled() ? undefined : plan.onChunk(chunk)));
    }
  };

  const worker = async () => {
    while (next < files.length && !plan.isCancelled()) {
      const index = next++;
      const file = files[index];
      let result: PreparedUploadFile;
      try {
        result = await plan.prepare(file, index);
      } catch (error) {
        log.error("prepare", "Failed for", file.name, errorText(error));
        result = plan.unprepared(file, index);
      }
      if (plan.isCancelled()) return;
      prepared[index] = result;
      done += 1;
      plan.onPrepared(done);
      handOn();
    }
  };

  const workers = Math.min(plan.concurrency ?? PREPARE_CONCURRENCY, files.length);
  await Promise.all(Array.from({ length: workers }, worker));
  await chain;
}
