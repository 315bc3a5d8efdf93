// Test builds only: the window's upload manager with the gallery upload views driven through
// their calling order, for a gallery an end-to-end test names in window.__nobraUploadTarget. Files dropped on the window then go through the type
// dialog and the confirmation to the engine; the panel and the pill show the run.
import { useCallback, useEffect, useState } from "react";
import { storeGet, storeSet, type CollectedFile } from "../../../lib";
import { useUploads, type UploadType } from "../../../upload";
import { isVideoFile } from "../../../upload";
import { ConfirmUploadDialog } from "../components/confirm_upload_dialog";
import { useCollectFiles } from "../components/add_photos_drop_zone";
import { UploadProgressPanel } from "../components/upload_progress_panel";
import { UploadProgressPill } from "../components/upload_progress_pill";
import { UploadTypeDialog } from "../components/upload_type_dialog";
import { useDesktopFileDrop } from "../components/use_desktop_file_drop";
import { uploadTypeLabel } from "../lib/upload_labels";

export interface UploadTarget {
  eventId: string;
  eventName: string;
  bookingId: string;
  bookingName: string;
  clientId?: string;
  clientName: string;
  studioName?: string;
}

declare global {
  interface Window {
    __nobraUploadTarget?: UploadTarget;
  }
}

export const UPLOAD_FLOW_HARNESS = import.meta.env.VITE_TEST_HOOKS === "1";

type Step =
  | { kind: "idle" }
  | { kind: "type"; files: CollectedFile[]; target: UploadTarget }
  | {
      kind: "confirm";
      files: CollectedFile[];
      target: UploadTarget;
      type: UploadType;
      invoice?: string;
    };

const WATERMARK_KEY = "upload_watermark_enabled";
const SKIP_CONFIRM_KEY = "skip_upload_confirm";

export function UploadFlowHarness() {
  const uploads = useUploads();
  const [step, setStep] = useState<Step>({ kind: "idle" });
  const [expanded, setExpanded] = useState(true);
  const [watermark, setWatermark] = useState(true);
  useEffect(() => {
    void storeGet<boolean>(WATERMARK_KEY).then((v) => setWatermark(v !== false));
  }, []);

  const onFiles = useCallback((files: CollectedFile[]) => {
    const target = window.__nobraUploadTarget;
    if (target) setStep({ kind: "type", files, target });
  }, []);
  const collect = useCollectFiles(onFiles);
  useDesktopFileDrop({ onDrop: (paths) => void collect(paths) });

  const start = (
    files: CollectedFile[],
    target: UploadTarget,
    type: UploadType,
    invoice?: string,
  ) => {
    setStep({ kind: "idle" });
    setExpanded(true);
    void uploads.startUpload({
      filePaths: files.map(({ name, path, size }) => ({ name, path, size })),
      clientId: target.clientId,
      clientName: target.clientName,
      bookingId: target.bookingId,
      bookingName: target.bookingName,
      eventId: target.eventId,
      eventName: target.eventName,
      uploadType: type,
      extraInvoiceId: type === "extra" ? invoice : undefined,
      studioName: target.studioName,
      watermarkEnabled: watermark,
      showNobraLogo: false,
    });
  };

  const context = uploads.activeUploadContext;
  const showViews =
    uploads.files.length > 0 || uploads.isUploading || uploads.preparingStatus !== null;
  const typeText = uploadTypeLabel(context ? uploads.files[0]?.uploadType : null);
  return (
    <>
      {step.kind === "type" ? (
        <UploadTypeDialog
          fileCount={step.files.length}
          canReview
          canDelivery
          canExtra
          bookingId={step.target.bookingId}
          hasVideos={step.files.some((f) => isVideoFile(f.name))}
          watermarkEnabled={watermark}
          onWatermarkEnabledChange={(value) => {
            setWatermark(value);
            void storeSet(WATERMARK_KEY, value);
          }}
          onCancel={() => setStep({ kind: "idle" })}
          onChoose={async (type, invoice) => {
            const skip = (await storeGet<boolean>(SKIP_CONFIRM_KEY)) === true;
            if (skip) start(step.files, step.target, type, invoice);
            else setStep({ ...step, kind: "confirm", type, invoice });
          }}
        />
      ) : null}
      {step.kind === "confirm" ? (
        <ConfirmUploadDialog
          fileCount={step.files.length}
          totalSize={step.files.reduce((sum, f) => sum + f.size, 0)}
          onCancel={() => setStep({ kind: "idle" })}
          onConfirm={(dontAsk) => {
            if (dontAsk) void storeSet(SKIP_CONFIRM_KEY, true);
            start(step.files, step.target, step.type, step.invoice);
          }}
        />
      ) : null}
      {showViews && expanded ? (
        <UploadProgressPanel
          files={uploads.files}
          stats={uploads.stats}
          clientDisplayName={context?.clientName}
          bookingDisplayName={context?.bookingName}
          eventDisplayName={context?.eventName}
          uploadType={uploads.files[0]?.uploadType}
          galleryUrl={uploads.galleryUrl}
          bookingId={uploads.uploadTarget?.bookingId ?? context?.bookingId}
          isComplete={uploads.isComplete}
          isRetrying={uploads.isRetrying}
          preparingStatus={uploads.preparingStatus}
          sessionTotalFiles={uploads.sessionTotalFiles}
          sessionTotalBytes={uploads.sessionTotalBytes}
          onRetryAll={() => void uploads.retryFailed()}
          onRetryFile={(id) => void uploads.retryFile(id)}
          onClear={() => void uploads.clearQueue()}
          onDone={() => void uploads.clearQueue()}
          onCancel={() => void uploads.clearQueue()}
          onMinimize={() => setExpanded(false)}
        />
      ) : null}
      {showViews && !expanded ? (
        <UploadProgressPill
          stats={uploads.stats}
          preparingStatus={uploads.preparingStatus}
          eventDisplayName={context?.eventName}
          bookingDisplayName={context?.bookingName}
          uploadTypeDisplay={typeText}
          isComplete={uploads.isComplete}
          isRetrying={uploads.isRetrying}
          sessionTotalFiles={uploads.sessionTotalFiles}
          sessionTotalBytes={uploads.sessionTotalBytes}
          onExpand={() => setExpanded(true)}
          onCancel={() => void uploads.clearQueue()}
          onRetryAll={() => void uploads.retryFailed()}
        />
      ) : null}
    </>
  );
}
