// One run of startUpload (or of the recovery of a killed run): the request, the queue generation
// it belongs to, and what the service has answered so far.
import type { EngineHost } from "./engine_host";
import type { SourceFile } from "./prepare";
import type { UploadSessionFields } from "./session_record";
import type { JournalEntry } from "./upload_journal";

export interface UploadRequest extends UploadSessionFields {
  filePaths: SourceFile[];
  studioName?: string;
  watermarkEnabled?: boolean;
  showNobraLogo?: boolean;
}

export type NumberedFile = SourceFile & { sequence: number };

export interface Run {
  request: UploadRequest;
  generation: number;
  /** Normalised names the gallery already has. */
  names: Set<string>;
  presignBatches: number;
  batch: number;
  /** As last answered by the service. */
  eventId?: string;
  bookingId?: string;
  sessionWritten: boolean;
}

export function isStale(host: EngineHost, run: Run): boolean {
  return host.session.cancelled || host.queue.getGeneration() !== run.generation;
}

/** The session record once the service has named the upload session. */
export function setSessionFromAnswer(host: EngineHost, run: Run, uploadId: string): void {
  const request = run.request;
  host.update({
    params: {
      uploadId,
      clientId: request.clientId,
      clientName: request.clientName,
      bookingId: run.bookingId ?? request.bookingId,
      bookingName: request.bookingName,
      eventId: run.eventId ?? request.eventId,
      eventName: request.eventName,
      uploadType: request.uploadType,
      extraInvoiceId: request.extraInvoiceId,
      fileCount: request.filePaths.length,
      studioName: request.studioName,
      watermarkEnabled: request.watermarkEnabled,
      showNobraLogo: request.showNobraLogo,
    },
  });
  run.sessionWritten = true;
  void host.writeSessionRecord();
}

/** The journal's files, numbered by their place in the request. */
export const numberedEntries = (entries: readonly JournalEntry[]): NumberedFile[] =>
  entries.map((entry) => ({
    name: entry.name,
    path: entry.path,
    size: entry.size,
    ...(entry.renamedFrom ? { renamedFrom: entry.renamedFrom } : {}),
    sequence: entry.order,
  }));

/** Text fields trimmed; an empty text is absent. */
function present(value: string | undefined | null): string | undefined {
  const trimmed = value?.trim();
  return trimmed ? trimmed : undefined;
}

export function trimRequest(request: UploadRequest): UploadRequest {
  return {
    ...request,
    clientName: present(request.clientName),
    bookingId: present(request.bookingId),
    bookingName: present(request.bookingName),
    eventId: present(request.eventId),
    eventName: present(request.eventName),
  };
}

/** The preparation choices of a request, kept with its session and journal. */
export function choicesOf(request: UploadRequest) {
  return {
    studioName: request.studioName,
    watermarkEnabled: request.watermarkEnabled,
    showNobraLogo: request.showNobraLogo,
  };
}
