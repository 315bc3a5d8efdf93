// What the client did: submitted selections with notes (before delivery), likes and downloads
// (after), each entry with a few thumbnails that open the lightbox.
import { useEffect, useMemo, useState, type ReactNode } from "react";
import { joinClassNames } from "../../../ui";
import {
  ACTIVITY_PREVIEW_COUNT,
  deliveryEntries,
  deliveryHeader,
  fileByName,
  formatActivityTime,
  nonEmptyNotes,
  plural,
  selectionsHeader,
  sortedSelections,
  type FileNote,
} from "../lib/activity";
import { isVideoFileRecord } from "../lib/gallery_view";
import { fullSizeUrl, galleryThumbUrl } from "../lib/media";
import type { ClientLikes, ClientSelection, DownloadActivity, GalleryFile } from "../lib/types";
import { ActivityThumb } from "./activity_thumb";
import { MediaLightbox } from "./media_lightbox";

interface Preview {
  name: string;
  url: string;
  isVideo: boolean;
  notes: FileNote[];
}

const AVATAR_TONES = [
  "bg-nobra-primary-soft text-nobra-primary",
  "bg-nobra-blue-soft text-nobra-blue",
  "bg-nobra-pink-soft text-nobra-pink",
];

function mediaOf(files: readonly GalleryFile[], name: string) {
  const file = fileByName(files, name);
  if (!file) return { file: null, src: null, url: null, isVideo: false };
  const url = fullSizeUrl(file) || null;
  const isVideo = isVideoFileRecord(file);
  // A video without a poster or a stream has no picture: its address is the video itself.
  const pictured = !isVideo || !!file.poster_storage_key || !!file.stream_uid;
  return { file, src: (pictured && galleryThumbUrl(file)) || null, url, isVideo };
}

/** Escape closes the lightbox first, else the panel; before other handlers. */
function useActivityEscape(preview: Preview | null, closePreview: () => void, onClose: () => void) {
  useEffect(() => {
    if (preview) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      event.stopImmediatePropagation();
      onClose();
    };
    window.addEventListener("keydown", onKey, true);
    return () => window.removeEventListener("keydown", onKey, true);
  }, [preview, closePreview, onClose]);
}

function ActivityShell({
  title,
  summary,
  empty,
  emptyText,
  children,
}: {
  title: string;
  summary: string;
  empty: boolean;
  emptyText: string;
  children: ReactNode;
}) {
  return (
    <div className="h-full overflow-y-auto px-6 py-4" data-testid="client-activity">
      <h2 className="text-[15px] font-semibold">{title}</h2>
      {summary && <p className="mt-0.5 text-[12px] text-nobra-gray-400">{summary}</p>}
      {empty ? (
        <div className="mt-16 text-center">
          <p className="text-[14px] font-semibold">No activity yet</p>
          <p className="mt-1 text-[12px] text-nobra-gray-400">{emptyText}</p>
        </div>
      ) : (
        <ul className="mt-4 flex flex-col gap-3">{children}</ul>
      )}
    </div>
  );
}

function ActivityEntry({
  index,
  email,
  time,
  line,
  thumbs,
}: {
  index: number;
  email: string;
  time: string;
  line: string;
  thumbs: ReactNode;
}) {
  return (
    <li className="rounded-[12px] bg-nobra-surface p-3 ring-1 ring-nobra-border">
      <div className="flex items-center gap-2.5">
        <span
          className={joinClassNames(
            "flex h-8 w-8 items-center justify-center rounded-full text-[13px] font-semibold",
            AVATAR_TONES[index % AVATAR_TONES.length],
          )}
        >
          {(email[0] ?? "?").toUpperCase()}
        </span>
        <div className="min-w-0 flex-1">
          <p className="truncate text-[13px] font-medium">{email}</p>
          <p className="text-[11px] text-nobra-gray-400">
            {time}
            {time && " · "}
            {line}
          </p>
        </div>
      </div>
      <div className="mt-3 grid grid-cols-5 gap-2">{thumbs}</div>
    </li>
  );
}

function Thumbs({
  names,
  files,
  notes,
  onPreview,
}: {
  names: string[];
  files: readonly GalleryFile[];
  notes?: Map<string, string>;
  onPreview: (name: string, url: string, isVideo: boolean) => void;
}) {
  const rest = names.length - ACTIVITY_PREVIEW_COUNT;
  return (
    <>
      {names.slice(0, ACTIVITY_PREVIEW_COUNT).map((name) => {
        const media = mediaOf(files, name);
        return (
          <ActivityThumb
            key={name}
            name={name}
            src={media.src}
            fullSizeUrl={media.url}
            isVideo={media.isVideo}
            note={notes?.get(name)}
            onPreview={onPreview}
          />
        );
      })}
      {rest > 0 && (
        <span className="flex aspect-square items-center justify-center rounded-[8px] bg-nobra-overlay text-[13px] font-semibold text-nobra-gray-400">
          +{rest}
        </span>
      )}
    </>
  );
}

function useHighlight(
  highlightFileName: string | null | undefined,
  onHighlightConsumed: (() => void) | undefined,
  find: (name: string) => Preview | null,
  open: (preview: Preview) => void,
) {
  useEffect(() => {
    if (!highlightFileName) return;
    const preview = find(highlightFileName);
    if (preview) open(preview);
    onHighlightConsumed?.();
    // Runs once per highlighted name.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [highlightFileName]);
}

export interface ClientSelectionsPanelProps {
  selectionByEmail: ClientSelection[];
  files?: GalleryFile[];
  onClose: () => void;
  highlightFileName?: string | null;
  onHighlightConsumed?: () => void;
}

export function ClientSelectionsPanel({
  selectionByEmail,
  files = [],
  onClose,
  highlightFileName,
  onHighlightConsumed,
}: ClientSelectionsPanelProps) {
  const [preview, setPreview] = useState<Preview | null>(null);
  const entries = useMemo(() => sortedSelections(selectionByEmail), [selectionByEmail]);
  const closePreview = () => setPreview(null);
  useActivityEscape(preview, closePreview, onClose);
  const notesOf = (entry: ClientSelection) =>
    new Map(nonEmptyNotes(entry).map((n) => [n.file_name, n.note.trim()]));
  useHighlight(
    highlightFileName,
    onHighlightConsumed,
    (name) => {
      const entry = entries.find((e) => (e.selected_file_names ?? []).includes(name));
      const media = mediaOf(files, name);
      if (!entry || !media.file?.storage_key || !media.url) return null;
      const note = notesOf(entry).get(name);
      return {
        name,
        url: media.url,
        isVideo: media.isVideo,
        notes: note ? [{ email: entry.email, note }] : [],
      };
    },
    setPreview,
  );
  return (
    <>
      <ActivityShell
        title="Selection activity"
        summary={entries.length > 0 ? selectionsHeader(entries) : ""}
        empty={entries.length === 0}
        emptyText="When someone submits their selection, it will appear here."
      >
        {entries.map((entry, index) => {
          const names = entry.selected_file_names ?? [];
          const notes = notesOf(entry);
          const line =
            plural(names.length, "photo", "photos") +
            (notes.size > 0 ? ` · ${plural(notes.size, "note", "notes")}` : "");
          return (
            <ActivityEntry
              key={`${entry.email}-${index}`}
              index={index}
              email={entry.email}
              time={formatActivityTime(entry.submitted_at)}
              line={line}
              thumbs={
                <Thumbs
                  names={names}
                  files={files}
                  notes={notes}
                  onPreview={(name, url, isVideo) => {
                    const note = notes.get(name);
                    setPreview({
                      name,
                      url,
                      isVideo,
                      notes: note ? [{ email: entry.email, note }] : [],
                    });
                  }}
                />
              }
            />
          );
        })}
      </ActivityShell>
      {preview && (
        <MediaLightbox
          name={preview.name}
          url={preview.url}
          isVideo={preview.isVideo}
          clientNotes={preview.notes}
          onClose={closePreview}
        />
      )}
    </>
  );
}

export interface ClientActivityPanelProps {
  likedByEmail: ClientLikes[];
  downloadActivity: DownloadActivity[];
  files?: GalleryFile[];
  onClose: () => void;
  highlightFileName?: string | null;
  onHighlightConsumed?: () => void;
}

export function ClientActivityPanel({
  likedByEmail,
  downloadActivity,
  files = [],
  onClose,
  highlightFileName,
  onHighlightConsumed,
}: ClientActivityPanelProps) {
  const [preview, setPreview] = useState<Preview | null>(null);
  const entries = useMemo(
    () => deliveryEntries(likedByEmail, downloadActivity),
    [likedByEmail, downloadActivity],
  );
  const closePreview = () => setPreview(null);
  useActivityEscape(preview, closePreview, onClose);
  useHighlight(
    highlightFileName,
    onHighlightConsumed,
    (name) => {
      const media = mediaOf(files, name);
      if (!media.file?.storage_key || !media.url) return null;
      return { name, url: media.url, isVideo: media.isVideo, notes: [] };
    },
    setPreview,
  );
  return (
    <>
      <ActivityShell
        title="Delivery activity"
        summary={deliveryHeader(entries)}
        empty={entries.length === 0}
        emptyText="When someone likes or downloads a photo, it will appear here."
      >
        {entries.map((entry, index) => (
          <ActivityEntry
            key={`${entry.kind}-${entry.email}-${index}`}
            index={index}
            email={entry.email}
            time={formatActivityTime(entry.time)}
            line={`${entry.kind === "liked" ? "Liked" : "Downloaded"} ${plural(entry.fileNames.length, "photo", "photos")}`}
            thumbs={
              <Thumbs
                names={entry.fileNames}
                files={files}
                onPreview={(name, url, isVideo) => setPreview({ name, url, isVideo, notes: [] })}
              />
            }
          />
        ))}
      </ActivityShell>
      {preview && (
        <MediaLightbox
          name={preview.name}
          url={preview.url}
          isVideo={preview.isVideo}
          onClose={closePreview}
        />
      )}
    </>
  );
}
