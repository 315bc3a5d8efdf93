// The upload flow's dialogs, the delivery review pane, and the run's panel or pill.
import { Button, UploadIcon } from "../../ui";
import { ConfirmUploadDialog } from "../dialogs/confirm_upload_dialog";
import { SelectionMatchDialog } from "../dialogs/selection_match_dialog";
import { UploadTypeDialog } from "../dialogs/upload_type_dialog";
import type { RenderGalleryLink } from "../progress/upload_complete_summary";
import { UploadProgressPanel } from "../progress/upload_progress_panel";
import { UploadProgressPill } from "../progress/upload_progress_pill";
import { isVideoFile } from "../lib/file_kinds";
import { useUploads } from "../components/upload_manager_provider";
import { panelLabels, type FrameFacts } from "./panel_labels";
import type { FrameUploads } from "./use_frame_uploads";

export interface FrameUploadViewsProps {
  flow: FrameUploads;
  /** What the frame knows of where the run goes; the run's own facts are read here. */
  facts: FrameFacts;
  /** The open gallery's photobook flag and its change. */
  intendedForAlbum: boolean;
  onIntendedForAlbumChange?: (value: boolean) => void;
  /** The finished run's link block, drawn by the galleries area. */
  renderGalleryLink?: RenderGalleryLink;
}

export function FrameUploadViews({
  flow,
  facts,
  intendedForAlbum,
  onIntendedForAlbumChange,
  renderGalleryLink,
}: FrameUploadViewsProps) {
  // The panel and the pill follow every progress notice; the frame above them does not.
  const uploads = useUploads();
  const labels = panelLabels({
    ...facts,
    context: uploads.activeUploadContext,
    uploadTarget: uploads.uploadTarget,
    engineGalleryUrl: uploads.galleryUrl,
    files: uploads.files,
    preparingStatus: uploads.preparingStatus,
    isRetrying: uploads.isRetrying,
  });
  const { typeChoice, pendingConfirm, reviewFiles, deliveryTarget } = flow;
  // Until the first file reaches the queue there is nothing for the panel to list.
  const waitingForFirstFile = uploads.preparingStatus !== null && uploads.files.length === 0;
  return (
    <>
      {typeChoice ? (
        <UploadTypeDialog
          fileCount={typeChoice.files.length}
          canReview={typeChoice.canReview}
          canDelivery={flow.rights.deliver}
          canExtra={flow.rights.extra}
          bookingId={typeChoice.bookingId}
          defaultUploadType={typeChoice.defaultUploadType}
          hasVideos={typeChoice.files.some((f) => isVideoFile(f.name))}
          intendedForAlbum={intendedForAlbum}
          onIntendedForAlbumChange={onIntendedForAlbumChange}
          watermarkEnabled={flow.watermark}
          onWatermarkEnabledChange={flow.setWatermark}
          onChoose={flow.chooseType}
          onCancel={flow.cancelType}
        />
      ) : null}
      {pendingConfirm ? (
        <ConfirmUploadDialog
          fileCount={pendingConfirm.files.length}
          totalSize={flow.sizeOf(pendingConfirm.files)}
          onConfirm={flow.confirmPending}
          onCancel={flow.cancelPending}
        />
      ) : null}
      {reviewFiles && deliveryTarget ? (
        <SelectionMatchDialog
          files={reviewFiles}
          selectedFileNames={deliveryTarget.selectedFileNames}
          clientName={deliveryTarget.clientName}
          bookingName={deliveryTarget.bookingName}
          eventName={deliveryTarget.eventName}
          onConfirm={flow.confirmReview}
          onCancel={flow.cancelReview}
        />
      ) : null}
      {flow.active && flow.expanded && waitingForFirstFile ? (
        <PreparingCard status={uploads.preparingStatus} onHide={() => flow.setExpanded(false)} />
      ) : null}
      {flow.active && flow.expanded && !waitingForFirstFile ? (
        <UploadProgressPanel
          files={uploads.files}
          stats={uploads.stats}
          preparingStatus={uploads.preparingStatus}
          clientDisplayName={labels.clientName}
          bookingDisplayName={labels.bookingName}
          eventDisplayName={labels.eventName}
          uploadTypeDisplay={labels.typeLabel}
          uploadType={labels.uploadType}
          bookingId={labels.bookingId}
          galleryUrl={labels.galleryUrl}
          onGalleryPublished={flow.onGalleryPublished}
          renderGalleryLink={renderGalleryLink}
          isComplete={uploads.isComplete}
          isRetrying={uploads.isRetrying}
          retryStatus={labels.retryStatus}
          sessionTotalFiles={uploads.sessionTotalFiles}
          sessionTotalBytes={uploads.sessionTotalBytes}
          onRetryAll={() => void uploads.retryFailed()}
          onRetryFile={(id) => void uploads.retryFile(id)}
          onClear={flow.onClear}
          onDone={flow.onDone}
          onCancel={flow.onCancel}
          onMinimize={() => flow.setExpanded(false)}
        />
      ) : null}
      {flow.active && !flow.expanded ? (
        <UploadProgressPill
          stats={uploads.stats}
          files={uploads.files}
          preparingStatus={uploads.preparingStatus}
          eventDisplayName={labels.eventName}
          bookingDisplayName={labels.bookingName}
          uploadTypeDisplay={labels.typeLabel}
          isComplete={uploads.isComplete}
          isRetrying={uploads.isRetrying}
          sessionTotalFiles={uploads.sessionTotalFiles}
          sessionTotalBytes={uploads.sessionTotalBytes}
          onExpand={() => flow.setExpanded(true)}
          onCancel={flow.onCancel}
          onRetryAll={() => void uploads.retryFailed()}
        />
      ) : null}
    </>
  );
}

function PreparingCard({ status, onHide }: { status: string | null; onHide: () => void }) {
  return (
    <section
      aria-label="Preparing upload"
      data-testid="upload-preparing"
      className="fixed right-6 bottom-6 z-[120] flex w-[360px] flex-col items-center gap-3 rounded-card bg-nobra-card p-6 text-center ring-1 ring-nobra-border nobra-elevated-lg"
    >
      <span className="flex h-12 w-12 items-center justify-center rounded-full bg-nobra-primary-soft text-nobra-primary">
        <UploadIcon className="h-6 w-6 animate-pulse" />
      </span>
      <h2 className="text-[15px] font-semibold">Preparing Upload</h2>
      {status ? <p className="text-[13px] text-nobra-gray-400">{status}</p> : null}
      <Button variant="ghost" size="sm" onClick={onHide}>
        Continue in background
      </Button>
    </section>
  );
}
