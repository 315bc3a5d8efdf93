// Starting the lanes of a run: the gallery's names loaded once, then small files, large files and
// videos at the same time.
import { loadGalleryNamesForDedup } from "./dedup";
import type { EngineHost } from "./engine_host";
import { isVideoFile, splitVideosFromOthers } from "./file_kinds";
import { PRESIGN_BATCH, type SourceFile } from "./prepare";
import { smallFileLane } from "./presign_lane";
import { LARGE_FILE_LANE, VIDEO_LANE, runSessionLane } from "./session_lanes";
import type { NumberedFile, Run, UploadRequest } from "./upload_run";

/** Non-video files of at least this size go multipart. */
export const MULTIPART_THRESHOLD_BYTES = 104_857_600;

export const isLarge = (file: SourceFile) => file.size >= MULTIPART_THRESHOLD_BYTES;

/** A run of the queue's current generation; `small` sets how many presign batches it counts. */
export async function newRun(
  host: EngineHost,
  request: UploadRequest,
  small: readonly SourceFile[],
): Promise<Run> {
  const generation = host.queue.getGeneration();
  const names = await loadGalleryNamesForDedup(
    request.eventId,
    request.uploadType,
    host.deps.services.getSelection,
  );
  return {
    request,
    generation,
    names,
    presignBatches: Math.ceil(small.length / PRESIGN_BATCH),
    batch: 0,
    sessionWritten: false,
  };
}

/** The small files of a list: not videos, under the multipart size. */
export const smallFiles = <F extends SourceFile>(files: readonly F[]) =>
  splitVideosFromOthers([...files]).others.filter((f) => !isLarge(f));

/** A small file: the only kind checked against the gallery's names. */
export const isSmall = (file: SourceFile) => !isVideoFile(file.name) && !isLarge(file);

/** The three lanes at once: small files, large files, videos. */
export async function runLanes(host: EngineHost, run: Run, files: NumberedFile[]): Promise<void> {
  const { videos, others } = splitVideosFromOthers(files);
  await Promise.all([
    smallFileLane(
      host,
      run,
      others.filter((f) => !isLarge(f)),
    ),
    runSessionLane(host, run, LARGE_FILE_LANE, others.filter(isLarge)),
    runSessionLane(host, run, VIDEO_LANE, videos),
  ]);
}
