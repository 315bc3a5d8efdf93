// The delivery check: the finished files set against the client's selection, with the extras
// the client did not pick marked and removable before the upload starts.
import { useMemo, useState } from "react";
import { assetUrl, type CollectedFile } from "../../lib";
import { fileExtension, isVideoFile } from "../lib/file_kinds";
import { AlertBanner, Button, CheckIcon, CloseIcon, IconButton } from "../../ui";
import { formatByteSize } from "../lib/byte_size";
import { matchSelection } from "../lib/selection_match";
import { LocalVideoFileThumbnail } from "../previews/local_video_thumbnail";

export interface SelectionMatchDialogProps {
  files: CollectedFile[];
  selectedFileNames: ReadonlySet<string>;
  clientName: string;
  bookingName: string;
  eventName: string;
  onConfirm: (files: CollectedFile[]) => void;
  onCancel: () => void;
}

const IMAGE_NAMES = new Set(["jpg", "jpeg", "png", "gif", "webp"]);

function LocalFileTile({
  file,
  matched,
  onRemove,
}: {
  file: CollectedFile;
  matched: boolean;
  onRemove: () => void;
}) {
  const ext = fileExtension(file.name);
  return (
    <div className="relative flex flex-col gap-1" data-testid="local-file-tile">
      <div className="relative aspect-square overflow-hidden rounded-[10px] bg-nobra-surface-2">
        {isVideoFile(file.name) ? (
          <LocalVideoFileThumbnail filePath={file.path} className="h-full w-full" />
        ) : IMAGE_NAMES.has(ext) ? (
          <img
            src={assetUrl(file.path)}
            alt=""
            loading="lazy"
            className="h-full w-full object-cover"
          />
        ) : (
          <span className="flex h-full w-full items-center justify-center text-[12px] font-bold text-nobra-gray-400 uppercase">
            {ext.slice(0, 3)}
          </span>
        )}
        {matched ? (
          <span
            title="In client selection"
            aria-label="In client selection"
            className="absolute top-1.5 right-1.5 flex h-5 w-5 items-center justify-center rounded-full bg-nobra-green text-white"
          >
            <CheckIcon className="h-3 w-3" />
          </span>
        ) : (
          <IconButton
            size="sm"
            aria-label={`Remove ${file.name}`}
            onClick={onRemove}
            className="absolute top-1 right-1 h-6 w-6 bg-black/60 text-white hover:bg-black/80"
          >
            <CloseIcon className="h-3 w-3" />
          </IconButton>
        )}
      </div>
      <span className="truncate text-[11px]" title={file.name}>
        {file.name}
      </span>
      <span className="text-[10px] text-nobra-gray-500">{formatByteSize(file.size)}</span>
    </div>
  );
}

function TileGrid({
  title,
  files,
  matched,
  onRemove,
}: {
  title: string;
  files: CollectedFile[];
  matched: boolean;
  onRemove: (f: CollectedFile) => void;
}) {
  return (
    <section className="flex flex-col gap-2">
      <h3 className="text-[11px] font-medium tracking-wide text-nobra-gray-400 uppercase">
        {title}
      </h3>
      <div className="grid grid-cols-[repeat(auto-fill,minmax(96px,1fr))] gap-3">
        {files.map((file) => (
          <LocalFileTile
            key={file.path}
            file={file}
            matched={matched}
            onRemove={() => onRemove(file)}
          />
        ))}
      </div>
    </section>
  );
}

export function SelectionMatchDialog(props: SelectionMatchDialogProps) {
  const [removed, setRemoved] = useState<ReadonlySet<string>>(new Set());
  const { matched, unmatched } = useMemo(
    () => matchSelection(props.files, props.selectedFileNames, removed),
    [props.files, props.selectedFileNames, removed],
  );
  const remove = (paths: string[]) => setRemoved((r) => new Set([...r, ...paths]));
  const count = matched.length + unmatched.length;
  const both = matched.length > 0 && unmatched.length > 0;
  return (
    <div
      className="fixed inset-0 z-[200] flex items-center justify-center bg-black/50 p-6"
      onKeyDown={(e) => {
        if (e.key === "Escape") props.onCancel();
      }}
      role="presentation"
    >
      <div
        role="dialog"
        aria-modal="true"
        aria-label="Delivery"
        className="flex max-h-full w-full max-w-[720px] flex-col overflow-hidden rounded-card bg-nobra-card ring-1 ring-nobra-border nobra-elevated-lg"
      >
        <header className="flex items-start gap-3 px-5 pt-5">
          <div className="min-w-0 flex-1">
            <h2 className="text-[15px] font-semibold">Delivery</h2>
            <p className="truncate text-[12px] text-nobra-gray-400">
              {props.eventName} · {props.bookingName}
            </p>
          </div>
          <IconButton size="sm" aria-label="Close" onClick={props.onCancel} autoFocus>
            <CloseIcon />
          </IconButton>
        </header>
        <div className="flex min-h-0 flex-1 flex-col gap-4 overflow-y-auto px-5 py-4">
          {unmatched.length > 0 ? (
            <AlertBanner
              tone="warning"
              title={`${unmatched.length} not in selection`}
              subtitle={`${props.clientName} didn't pick ${unmatched.length === 1 ? "this file" : "these files"}`}
              action={
                <Button
                  size="sm"
                  variant="secondary"
                  onClick={() => remove(unmatched.map((f) => f.path))}
                >
                  Remove
                </Button>
              }
            />
          ) : null}
          {count === 0 ? (
            <p className="py-10 text-center text-[13px] text-nobra-gray-400">No files to upload</p>
          ) : both ? (
            <>
              <TileGrid
                title="Extras"
                files={unmatched}
                matched={false}
                onRemove={(f) => remove([f.path])}
              />
              <TileGrid
                title="Matched"
                files={matched}
                matched
                onRemove={(f) => remove([f.path])}
              />
            </>
          ) : (
            <TileGrid
              title="Files"
              files={matched.length > 0 ? matched : unmatched}
              matched={matched.length > 0}
              onRemove={(f) => remove([f.path])}
            />
          )}
        </div>
        <footer className="flex gap-2 px-5 pb-5">
          <Button variant="secondary" className="flex-1 basis-0" onClick={props.onCancel}>
            Discard
          </Button>
          <Button
            className="flex-1 basis-0"
            disabled={count === 0}
            onClick={() => props.onConfirm([...matched, ...unmatched])}
          >
            Upload {count}
          </Button>
        </footer>
      </div>
    </div>
  );
}
