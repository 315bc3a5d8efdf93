// "Confirm Upload": the number and total size of the files, with "Don't ask again".
import { useRef, useState } from "react";
import { ConfirmDialog, UploadIcon } from "../../ui";
import { formatByteSize } from "../lib/byte_size";

export interface ConfirmUploadDialogProps {
  fileCount: number;
  totalSize: number;
  onConfirm: (dontAskAgain: boolean) => void;
  onCancel: () => void;
}

export function confirmUploadText(fileCount: number, totalSize: number): string {
  const files = fileCount === 1 ? "file" : "files";
  return `Upload ${fileCount} ${files} totalling ${formatByteSize(totalSize, true)}?`;
}

export function ConfirmUploadDialog({
  fileCount,
  totalSize,
  onConfirm,
  onCancel,
}: ConfirmUploadDialogProps) {
  const [dontAsk, setDontAsk] = useState(false);
  const [confirming, setConfirming] = useState(false);
  const confirmed = useRef(false);
  return (
    <ConfirmDialog
      open
      title="Confirm Upload"
      illustration={
        <span className="flex h-10 w-10 items-center justify-center rounded-[12px] bg-nobra-primary-soft text-nobra-primary">
          <UploadIcon className="h-5 w-5" />
        </span>
      }
      description={confirmUploadText(fileCount, totalSize)}
      confirmLabel="Upload"
      confirming={confirming}
      onClose={onCancel}
      onConfirm={() => {
        if (confirmed.current) return;
        confirmed.current = true;
        setConfirming(true);
        onConfirm(dontAsk);
      }}
      widthClass="w-[360px]"
    >
      <label className="flex items-center gap-2 text-[12px] text-nobra-gray-400">
        <input
          type="checkbox"
          checked={dontAsk}
          onChange={(e) => setDontAsk(e.target.checked)}
          className="h-3.5 w-3.5 accent-[var(--color-nobra-primary)]"
        />
        Don&apos;t ask again
      </label>
    </ConfirmDialog>
  );
}
