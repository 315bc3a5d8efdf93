// At most one updater dialog: the running version's notes, the offer, the download's
// progress, the restart, or the download's failure.
import { useId } from "react";
import { downloadPercent, downloadProgressText } from "../../lib/app_updater";
import { ConfirmDialog } from "../confirm_dialog/confirm_dialog";
import { DialogOverlay } from "../dialog/dialog_overlay";
import { useAppUpdater } from "./app_updater_provider";

const NARROW = "w-[320px]";
const WIDE = "w-[380px]";

function NotesBlock({ notes }: { notes: string }) {
  return (
    <div
      data-testid="updater-notes"
      className="max-h-[240px] overflow-y-auto rounded-[10px] bg-nobra-overlay px-3 py-2.5 text-[12px] whitespace-pre-wrap text-nobra-gray-300 ring-1 ring-nobra-border"
    >
      {notes}
    </div>
  );
}

/** The download's dialog has no buttons and cannot be closed. */
function DownloadingDialog({ downloaded, total }: { downloaded: number; total: number | null }) {
  const titleId = useId();
  return (
    <DialogOverlay onClose={() => {}} labelledBy={titleId} panelClassName={`max-w-full ${NARROW}`}>
      <div className="px-5 py-5" data-testid="updater-downloading">
        <h2 id={titleId} className="text-[15px] font-semibold">
          Downloading update…
        </h2>
        <div
          role="progressbar"
          aria-valuemin={0}
          aria-valuemax={total ?? undefined}
          aria-valuenow={total ? downloaded : undefined}
          className="mt-4 h-1 w-full overflow-hidden rounded-full bg-nobra-surface-2"
        >
          <div
            className="h-full rounded-full bg-nobra-primary transition-[width] duration-200"
            style={{ width: `${downloadPercent(downloaded, total)}%` }}
          />
        </div>
        <p className="mt-2 text-[12px] text-nobra-gray-400 tabular-nums">
          {downloadProgressText(downloaded, total)}
        </p>
      </div>
    </DialogOverlay>
  );
}

export function UpdaterDialogs() {
  const updater = useAppUpdater();
  switch (updater.dialog) {
    case "release-notes":
      return (
        <ConfirmDialog
          open
          title="What's new"
          description={updater.currentVersion ? `Nobra ${updater.currentVersion}` : undefined}
          widthClass={WIDE}
          confirmLabel="Got it"
          cancelLabel="Close"
          onConfirm={updater.dismissReleaseNotes}
          onClose={updater.dismissReleaseNotes}
        >
          <NotesBlock notes={updater.releaseNotes ?? ""} />
        </ConfirmDialog>
      );
    case "ready":
      return (
        <ConfirmDialog
          open
          title="Update ready"
          description={`Nobra ${updater.version ?? ""} has been downloaded. Restart to finish installing.`}
          confirmLabel="Restart now"
          cancelLabel="Later"
          onConfirm={updater.restart}
          onClose={updater.dismiss}
        />
      );
    case "failed":
      return (
        <ConfirmDialog
          open
          title="Update failed"
          description={`Nobra ${updater.version ?? ""} could not be installed. Nobra will check for updates again later.`}
          onClose={updater.dismiss}
        >
          <p
            role="alert"
            className="rounded-[10px] bg-nobra-red-soft px-3 py-2.5 text-[12px] break-words text-nobra-red"
          >
            {updater.error}
          </p>
        </ConfirmDialog>
      );
    case "downloading":
      return <DownloadingDialog downloaded={updater.downloadedBytes} total={updater.totalBytes} />;
    case "available":
      return (
        <ConfirmDialog
          open
          title={`Update available — ${updater.version ?? ""}`}
          description="A new version of Nobra is ready to install."
          widthClass={updater.body ? WIDE : NARROW}
          confirmLabel="Update now"
          cancelLabel="Later"
          onConfirm={updater.download}
          onClose={updater.dismiss}
        >
          {updater.body ? (
            <div>
              <p className="mb-1.5 text-[11px] font-semibold tracking-wide text-nobra-gray-500 uppercase">
                What's new
              </p>
              <NotesBlock notes={updater.body} />
            </div>
          ) : undefined}
        </ConfirmDialog>
      );
    default:
      return null;
  }
}
