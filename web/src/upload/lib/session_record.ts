// The upload session record kept in the store, so a retry (also after a restart) can presign
// again in the same gallery with the same choices.
import type { UploadContext } from "../../lib";
import type { UploadType } from "./upload_types";

export const UPLOAD_SESSION_KEY = "upload_session_params";

export interface UploadSessionFields {
  clientId?: string;
  clientName?: string;
  bookingId?: string;
  bookingName?: string;
  eventId?: string;
  eventName?: string;
  uploadType: UploadType;
  extraInvoiceId?: string;
}

export interface UploadParams extends UploadSessionFields {
  uploadId: string;
  fileCount: number;
  studioName?: string;
  watermarkEnabled?: boolean;
  showNobraLogo?: boolean;
}

export type PresignContext = UploadSessionFields;

export type SourceFiles = Record<string, { path: string; size: number }>;

export interface UploadSessionParams {
  params: UploadParams;
  presignContext: PresignContext | null;
  sourceFiles: SourceFiles;
}

export function sessionFields(fields: UploadSessionFields): UploadSessionFields {
  return {
    clientId: fields.clientId,
    clientName: fields.clientName,
    bookingId: fields.bookingId,
    bookingName: fields.bookingName,
    eventId: fields.eventId,
    eventName: fields.eventName,
    uploadType: fields.uploadType,
    extraInvoiceId: fields.extraInvoiceId,
  };
}

/** The snake_case context sent with every presign, multipart start and video start. */
export function uploadContext(context: PresignContext): UploadContext {
  return {
    client_id: context.clientId ?? null,
    client_name: context.clientName ?? null,
    booking_id: context.bookingId ?? null,
    event_id: context.eventId ?? null,
    event_name: context.eventName ?? null,
    upload_type: context.uploadType,
    extra_invoice_id: context.extraInvoiceId ?? null,
  };
}
