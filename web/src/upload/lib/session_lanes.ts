// The large-file and video lanes of a run: one file at a time, each opening its own upload at the
// service. The two lanes differ only in what the table below says.
import type { MultipartSession, VideoDirectUpload } from "../../lib";
import { log } from "../../lib";
import { normalizeShareLink } from "../../lib";
import type { EngineHost } from "./engine_host";
import { unpreparedFile, type PreparedUploadFile } from "./prepare";
import { fileInfo, journalPresigned } from "./presign_lane";
import {
  failedMultipartItem,
  failedVideoItem,
  multipartQueueItem,
  videoQueueItem,
} from "./queue_items";
import { uploadContext } from "./session_record";
import { errorText } from "./upload_errors";
import { goOnWithoutJournal, type JournalEntry } from "./upload_journal";
import { isStale, setSessionFromAnswer, type NumberedFile, type Run } from "./upload_run";
import type { UploadQueueItem, UploadType } from "./upload_types";

export interface SessionLane<Answer> {
  /** Shown as "Preparing <label> <i> of <n>...". */
  label: string;
  /** Logged with the file's name when the upload cannot be opened. */
  failureLog: string;
  /** The item's text when the error has none. */
  failureText: string;
  open(host: EngineHost, file: PreparedUploadFile): Promise<Answer>;
  /** What the run and the session learn from the answer. */
  take(host: EngineHost, run: Run, answer: Answer): void;
  /** The journal's record of the opened upload. */
  journal(answer: Answer): Partial<JournalEntry>;
  item(file: PreparedUploadFile, answer: Answer, type: UploadType): UploadQueueItem;
  failedItem(file: PreparedUploadFile, type: UploadType, error: string): UploadQueueItem;
  /** Gives up an upload opened for a run that was cleared meanwhile. */
  abandon(host: EngineHost, answer: Answer): void;
}

export const LARGE_FILE_LANE: SessionLane<MultipartSession> = {
  label: "large file",
  failureLog: "Multipart initiate FAILED for",
  failureText: "Failed to start multipart upload",
  open: (host, file) =>
    host.deps.services.initiateMultipartUpload(
      uploadContext(host.session.presignContext!),
      fileInfo(file),
    ),
  take(host, run, session) {
    host.update({
      multipartSessions: [
        ...host.session.multipartSessions,
        { upload_id: session.upload_id, storage_key: session.storage_key },
      ],
    });
    if (session.event_id) run.eventId = session.event_id;
  },
  journal: (session) => ({
    multipart: { uploadId: session.upload_id, storageKey: session.storage_key, parts: [] },
  }),
  item: multipartQueueItem,
  failedItem: failedMultipartItem,
  abandon(host, session) {
    host.deps.services
      .abortMultipartUpload(session.upload_id, session.storage_key)
      .catch(() => undefined);
  },
};

export const VIDEO_LANE: SessionLane<VideoDirectUpload> = {
  label: "video",
  failureLog: "Video direct-upload FAILED for",
  failureText: "Failed to start video upload",
  open: (host, file) =>
    host.deps.services.createVideoDirectUpload(
      uploadContext(host.session.presignContext!),
      fileInfo(file),
    ),
  take(host, run, answer) {
    if (answer.event_id) run.eventId = answer.event_id;
    if (answer.booking_id) run.bookingId = answer.booking_id;
    if (!host.getState().galleryUrl && answer.gallery_url) {
      host.setState({ galleryUrl: normalizeShareLink(answer.gallery_url) });
    }
    const uploadId = host.session.params?.uploadId ?? answer.upload_id;
    if (uploadId) setSessionFromAnswer(host, run, uploadId);
  },
  journal: (answer) => ({ uploadId: answer.upload_id }),
  item: videoQueueItem,
  failedItem: failedVideoItem,
  // A video upload nobody sends to expires at the service on its own.
  abandon: () => undefined,
};

async function prepareOrAsIs(host: EngineHost, file: NumberedFile, type: UploadType) {
  try {
    return await host.prepare(file, file.sequence, type);
  } catch (error) {
    log.error("prepare", "Failed for", file.name, errorText(error));
    return unpreparedFile(file, file.sequence);
  }
}

/** Runs one lane over its files, one after another. */
export async function runSessionLane<Answer>(
  host: EngineHost,
  run: Run,
  lane: SessionLane<Answer>,
  files: readonly NumberedFile[],
): Promise<void> {
  const type = run.request.uploadType;
  for (const [index, source] of files.entries()) {
    if (isStale(host, run)) return;
    host.setState({
      preparingStatus: `Preparing ${lane.label} ${index + 1} of ${files.length}...`,
    });
    const file = await prepareOrAsIs(host, source, type);
    void host.journal.mark([file.name], "prepared");
    if (isStale(host, run)) return;
    let item: UploadQueueItem;
    try {
      const answer = await lane.open(host, file);
      if (isStale(host, run)) {
        lane.abandon(host, answer);
        return;
      }
      lane.take(host, run, answer);
      await host.journal
        .mark([file.name], "presigned", lane.journal(answer))
        .catch(goOnWithoutJournal);
      item = lane.item(file, answer, type);
    } catch (error) {
      if (isStale(host, run)) return;
      log.error("startUpload", lane.failureLog, file.name, errorText(error));
      item = lane.failedItem(file, type, errorText(error) || lane.failureText);
    }
    await journalPresigned(host, [item]);
    if (isStale(host, run)) return;
    host.queue.addFiles([item], run.generation);
    void host.queue.start();
  }
}
