// Squaring a run's journal with the queue a restart left behind: which files start over, which
// open multipart uploads are aborted, and which storage addresses are asked for again by their
// known keys (so that a file the killed run had already stored is not stored a second time).
import type { PresignedFile } from "../../lib";
import { log } from "../../lib";
import type { EngineHost } from "./engine_host";
import type { PreparedUploadFile } from "./prepare";
import { errorText } from "./upload_errors";
import type { JournalEntry, JournalFileState, UploadJournalRecord } from "./upload_journal";
import type { UploadQueueItem } from "./upload_types";

export interface RecoveryPlan {
  /** Files to prepare and queue again, in request order. */
  prepare: JournalEntry[];
  /** Items that cannot go on and leave the queue (their files are in `prepare`). */
  drop: string[];
  /** Open multipart uploads to abort at the service, with the names of their files. */
  abort: { name: string; uploadId: string; storageKey: string }[];
}

const itemOf = (items: readonly UploadQueueItem[], name: string) =>
  items.find((item) => !item.isProof && item.name === name);

/** Pure: what a journal and the restored queue items call for. */
export function planRecovery(
  journal: UploadJournalRecord,
  items: readonly UploadQueueItem[],
): RecoveryPlan {
  const plan: RecoveryPlan = { prepare: [], drop: [], abort: [] };
  for (const entry of [...journal.files].sort((a, b) => a.order - b.order)) {
    const item = itemOf(items, entry.name);
    if (item?.status === "completed") continue;
    // A multipart upload is never resumed from the store: its session is aborted and the file
    // is sent again in a new one.
    const multipart = item?.uploadMethod === "multipart" || (!item && entry.multipart);
    if (item && !multipart) continue;
    if (entry.state === "completed") continue;
    if (entry.multipart) {
      plan.abort.push({
        name: entry.name,
        uploadId: entry.multipart.uploadId,
        storageKey: entry.multipart.storageKey,
      });
    }
    if (item) plan.drop.push(item.id);
    plan.prepare.push(entry);
  }
  return plan;
}

/** The journal state an item stands for. */
export function journalStateOf(item: UploadQueueItem): JournalFileState {
  if (item.status === "completed") return "uploaded";
  if (item.status === "failed") return "failed";
  return "presigned";
}

/** Brings the journal up to the queue's items (files only, not proofs). */
export function syncJournal(host: EngineHost, items: readonly UploadQueueItem[]): Promise<void> {
  return host.journal.apply(
    items
      .filter((item) => !item.isProof)
      .map((item) => ({ name: item.name, state: journalStateOf(item) })),
  );
}

/** The files of the journal no completed or failed item accounts for. */
export function unsettledCount(
  journal: UploadJournalRecord | null,
  items: readonly UploadQueueItem[],
): number {
  if (!journal) return 0;
  const settled = new Set(
    items
      .filter((item) => !item.isProof && (item.status === "completed" || item.status === "failed"))
      .map((item) => item.name),
  );
  return journal.files.filter((entry) => entry.state !== "completed" && !settled.has(entry.name))
    .length;
}

/**
 * Addresses for prepared files (and their proofs) whose storage keys the journal knows, asked
 * for by key in their own session; a file whose key is gone goes to `rest`, to be presigned anew.
 */
export async function refreshKnownAddresses(
  host: EngineHost,
  files: readonly PreparedUploadFile[],
): Promise<{ answers: PresignedFile[]; rest: PreparedUploadFile[]; uploadId?: string }> {
  const answers: PresignedFile[] = [];
  const rest: PreparedUploadFile[] = [];
  let uploadId: string | undefined;
  const refresh = async (
    name: string,
    key: string,
    session: string,
    size: number,
    mime: string,
  ) => {
    const answer = await host.deps.services.refreshUploadPresign({
      upload_id: session,
      storage_key: key,
      size,
      mime_type: mime,
    });
    if (!answer.presigned_url && !answer.already_uploaded) throw new Error("No address");
    return {
      name,
      presigned_url: answer.presigned_url ?? "",
      expires_at: answer.expires_at,
      storage_key: answer.storage_key ?? key,
      upload_id: answer.upload_id ?? session,
      already_uploaded: answer.already_uploaded,
    } satisfies PresignedFile;
  };
  for (const file of files) {
    const entry = host.journal.entry(file.name);
    if (!entry?.storageKey || !entry.uploadId || entry.multipart) {
      rest.push(file);
      continue;
    }
    try {
      const own = await refresh(
        file.name,
        entry.storageKey,
        entry.uploadId,
        file.size,
        file.mimeType,
      );
      const proof =
        file.proofName && entry.proofStorageKey && file.proofSize !== undefined
          ? await refresh(
              file.proofName,
              entry.proofStorageKey,
              entry.uploadId,
              file.proofSize,
              "image/jpeg",
            )
          : undefined;
      answers.push(own, ...(proof ? [proof] : []));
      uploadId = own.upload_id;
    } catch (error) {
      log.warn("useUploadManager", `Presigning "${file.name}" anew:`, errorText(error));
      rest.push(file);
    }
  }
  return { answers, rest, uploadId };
}
