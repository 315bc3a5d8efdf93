// Finishing a run the application was killed in: the journal is squared with the restored
// queue, open multipart uploads are aborted, the queue's own items are resumed, and the files
// that never reached the queue are prepared and queued again. Nothing completes before that.
import type { EngineHost } from "./engine_host";
import { log } from "../../lib";
import { activeContextOf } from "./engine_state";
import { planRecovery } from "./journal_recovery";
import { sessionFields } from "./session_record";
import { newRun, runLanes, smallFiles } from "./run_lanes";
import { resumeUpload } from "./upload_retry";
import { goOnWithoutJournal, type UploadJournalRecord } from "./upload_journal";
import { numberedEntries, type UploadRequest } from "./upload_run";

/** The request a journal was written for, with its files in their order. */
export function requestOfJournal(journal: UploadJournalRecord): UploadRequest {
  const files = [...journal.files].sort((a, b) => a.order - b.order);
  return {
    ...journal.request,
    filePaths: files.map(({ name, path, size, renamedFrom }) => ({
      name,
      path,
      size,
      ...(renamedFrom ? { renamedFrom } : {}),
    })),
  };
}

const sourcesOf = (request: UploadRequest) =>
  Object.fromEntries(request.filePaths.map((f) => [f.name, { path: f.path, size: f.size }]));

/** Resumes the queue and completes it from the journal (when there is one). */
export async function resumeWithJournal(host: EngineHost): Promise<void> {
  const journal = await host.journal.load();
  if (!journal) {
    await resumeUpload(host);
    return;
  }
  const queue = host.queue;
  const request = requestOfJournal(journal);
  const context = {
    context: sessionFields(request),
    sources: sourcesOf(request),
    fileCount: journal.files.length,
  };
  const plan = planRecovery(journal, queue.items());
  if (plan.prepare.length === 0) {
    // The queue holds the whole run: it goes on (or stays settled) as it would without a journal.
    await resumeUpload(host, context);
    return;
  }
  queue.beginPipeline();
  await dropUnresumable(host, journal);
  await resumeUpload(host, context);
  await prepareMissing(host, journal);
  if (queue.items().length > 0) await queue.sealPipeline();
  else await host.journal.clear().catch(goOnWithoutJournal);
}

/**
 * Takes out of the queue what cannot go on; the plan. Each open multipart upload is aborted,
 * and forgotten, before anything of its file is sent again.
 */
async function dropUnresumable(host: EngineHost, journal: UploadJournalRecord) {
  const plan = planRecovery(journal, host.queue.items());
  for (const id of plan.drop) host.queue.removeFile(id);
  for (const { name, uploadId, storageKey } of plan.abort) {
    await host.runEffect({ type: "abortMultipart", uploadId, storageKey });
    await host.journal.forgetMultipart(name).catch(goOnWithoutJournal);
  }
  return plan;
}

/**
 * Prepares and queues the journal's files the queue does not account for, in the run's session
 * when it has one; multipart uploads that cannot go on are aborted and started over.
 */
export async function prepareMissing(host: EngineHost, journal: UploadJournalRecord) {
  const plan = await dropUnresumable(host, journal);
  if (plan.prepare.length === 0) return;
  const files = numberedEntries(plan.prepare);
  const request = requestOfJournal(journal);
  const params = await host.ensureSession();
  host.update({
    presignContext: host.session.presignContext ?? sessionFields(request),
    sourceFiles: { ...sourcesOf(request), ...host.session.sourceFiles },
  });
  log.info("useUploadManager", `Preparing ${files.length} files of an interrupted upload again`);
  host.showFiles({
    isUploading: true,
    isComplete: false,
    activeUploadContext: activeContextOf(params ?? request),
    sessionTotalFiles: request.filePaths.length,
  });
  const run = await newRun(host, request, smallFiles(files));
  run.sessionWritten = !!params;
  await runLanes(host, run, files);
  host.setState({ preparingStatus: null });
}
