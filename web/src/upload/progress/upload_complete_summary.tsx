// The finished upload: what went where, a collage of the files, and what to do next.
import { renamedFileLines } from "../lib/unique_names";
import type { UploadQueueItem, UploadStats, UploadType } from "../lib/upload_types";
import type { ReactNode } from "react";
import {
  Button,
  CheckCircleIcon,
  ChevronLeftIcon,
  capitalizeWords,
  joinClassNames,
} from "../../ui";
import { formatByteSize } from "../lib/byte_size";
import { uploadedFilesSize } from "../lib/progress_rows";
import { uploadTypeLabel } from "../lib/upload_labels";
import { LocalFilePreview } from "./local_file_preview";

/** What the link block of a finished run shows: the gallery's link and how to share it. */
export interface GalleryLinkFacts {
  url: string;
  clientName: string | null;
  firstName: string;
  bookingId: string | null;
  purpose: "review" | "download";
  onGalleryPublished?: () => void;
}

/** Draws the link block; the galleries area owns it (publishing, the share message). */
export type RenderGalleryLink = (link: GalleryLinkFacts) => ReactNode;

export interface UploadCompleteSummaryProps {
  files: UploadQueueItem[];
  stats: UploadStats;
  clientDisplayName?: string | null;
  bookingDisplayName?: string | null;
  eventDisplayName?: string | null;
  uploadType?: UploadType | null;
  galleryUrl?: string | null;
  bookingId?: string | null;
  onGalleryPublished?: () => void;
  renderGalleryLink?: RenderGalleryLink;
  onClear: () => void;
  onDone: () => void;
}

function UploadedFilesCollage({ files }: { files: UploadQueueItem[] }) {
  if (files.length === 1) {
    return (
      <div className="overflow-hidden rounded-[12px]">
        <LocalFilePreview file={files[0]} className="aspect-[4/3] max-h-[280px] w-full" />
      </div>
    );
  }
  const columns =
    files.length === 2 ? "grid-cols-2" : files.length === 3 ? "grid-cols-3" : "grid-cols-4";
  return (
    <div
      className={joinClassNames("grid gap-1.5 overflow-y-auto rounded-[12px]", columns)}
      style={files.length > 8 ? { maxHeight: "min(360px, 48vh)" } : undefined}
      data-testid="uploaded-collage"
    >
      {files.map((file) => (
        <LocalFilePreview
          key={file.id}
          file={file}
          className="aspect-square w-full rounded-[6px]"
        />
      ))}
    </div>
  );
}

/** Files sent under a new name because another picked file had theirs. */
function RenamedFilesNote({ lines }: { lines: string[] }) {
  if (lines.length === 0) return null;
  const count = lines.length;
  return (
    <div className="flex flex-col gap-1 text-[12px]" data-testid="renamed-files">
      <p className="text-nobra-gray-400">
        {count === 1
          ? "1 file had the same name as another and was saved under a new name:"
          : `${count} files had the same name as another and were saved under new names:`}
      </p>
      <ul className="max-h-[96px] overflow-y-auto">
        {lines.map((line) => (
          <li key={line} className="truncate">
            {line}
          </li>
        ))}
      </ul>
    </div>
  );
}

export function UploadCompleteSummary(props: UploadCompleteSummaryProps) {
  const title =
    capitalizeWords(props.eventDisplayName) ||
    capitalizeWords(props.bookingDisplayName) ||
    "Gallery";
  const firstName =
    capitalizeWords((props.clientDisplayName ?? "").trim().split(/\s+/)[0]) || "Client";
  const total = props.stats.total;
  const meta = [
    props.bookingDisplayName,
    uploadTypeLabel(props.uploadType),
    `${total} ${total === 1 ? "photo" : "photos"}`,
    formatByteSize(uploadedFilesSize(props.files)),
  ]
    .filter(Boolean)
    .join(" · ");
  // A RAW file's proof is sent with it but is not one of the user's files.
  const completed = props.files.filter((f) => f.status === "completed" && !f.isProof);
  const delivery = props.uploadType === "edited";
  return (
    <div className="flex flex-col gap-4" data-testid="upload-complete">
      <div className="flex items-start gap-3">
        <span className="flex h-9 w-9 shrink-0 items-center justify-center rounded-full bg-nobra-green-soft text-nobra-green">
          <CheckCircleIcon className="h-5 w-5" />
        </span>
        <div className="min-w-0">
          <h2 className="text-[16px] font-semibold">Upload complete</h2>
          <p className="truncate text-[13px] font-medium">{title}</p>
          <p className="truncate text-[12px] text-nobra-gray-400">{meta}</p>
        </div>
      </div>
      <UploadedFilesCollage files={completed} />
      <RenamedFilesNote lines={renamedFileLines(completed)} />
      {props.clientDisplayName ? (
        <p className="text-[13px] text-nobra-gray-400">
          Ready for {capitalizeWords(props.clientDisplayName)}
        </p>
      ) : null}
      {props.galleryUrl && props.renderGalleryLink
        ? props.renderGalleryLink({
            url: props.galleryUrl,
            clientName: props.clientDisplayName ?? null,
            firstName,
            bookingId: props.bookingId ?? null,
            purpose: delivery ? "download" : "review",
            onGalleryPublished: props.onGalleryPublished,
          })
        : null}
      <div className="flex gap-2">
        <Button variant="secondary" className="flex-1 basis-0" onClick={props.onDone}>
          <ChevronLeftIcon />
          Back to gallery
        </Button>
        <Button className="flex-1 basis-0" onClick={props.onClear}>
          Upload more to this gallery
        </Button>
      </div>
    </div>
  );
}
