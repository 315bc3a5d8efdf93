// A side panel with every client note (editing requests), grouped by photo.
import { useEffect, useMemo, useState } from "react";
import { Button } from "../../../ui";
import { notesByFile, plural, type NotedFile } from "../lib/activity";
import { isVideoFileRecord } from "../lib/gallery_view";
import { fullSizeUrl, galleryThumbUrl } from "../lib/media";
import type { ClientSelection, GalleryFile } from "../lib/types";
import { ImageIcon } from "../../../ui";
import { MediaLightbox } from "./media_lightbox";

export interface ClientNotesPanelProps {
  open: boolean;
  onClose: () => void;
  selectionByEmail: ClientSelection[];
  files: GalleryFile[];
}

export function ClientNotesPanel({
  open,
  onClose,
  selectionByEmail,
  files,
}: ClientNotesPanelProps) {
  const [preview, setPreview] = useState<NotedFile | null>(null);
  const noted = useMemo(() => notesByFile(selectionByEmail, files), [selectionByEmail, files]);

  useEffect(() => {
    if (!open || preview) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      event.stopImmediatePropagation();
      onClose();
    };
    window.addEventListener("keydown", onKey, true);
    return () => window.removeEventListener("keydown", onKey, true);
  }, [open, preview, onClose]);

  if (!open) return null;
  return (
    <>
      <div className="fixed inset-0 z-40 flex justify-end">
        <button
          type="button"
          aria-label="Close notes"
          className="absolute inset-0 bg-black/30"
          onClick={onClose}
        />
        <aside
          role="dialog"
          aria-label="Client notes"
          className="relative flex h-full w-[380px] max-w-full flex-col bg-nobra-surface shadow-xl ring-1 ring-nobra-border"
        >
          <header className="flex items-start justify-between gap-3 border-b border-nobra-border px-5 py-4">
            <div>
              <p className="text-[11px] font-semibold tracking-wide text-nobra-gray-400 uppercase">
                Client notes
              </p>
              <h2 className="mt-0.5 text-[15px] font-semibold">
                {noted.length === 0
                  ? "No notes yet"
                  : `${plural(noted.length, "photo", "photos")} with notes`}
              </h2>
              <p className="mt-0.5 text-[12px] text-nobra-gray-400">
                Editing requests left on favorites — review before you retouch.
              </p>
            </div>
            <Button size="sm" variant="secondary" onClick={onClose}>
              Close
            </Button>
          </header>
          <div className="min-h-0 flex-1 overflow-y-auto px-5 py-4">
            {noted.length === 0 ? (
              <p className="mt-10 text-center text-[12px] text-nobra-gray-400">
                When clients add notes on favorites, they’ll appear here.
              </p>
            ) : (
              <ul className="flex flex-col gap-3">
                {noted.map((entry) => (
                  <NotedFileRow
                    key={entry.fileName}
                    entry={entry}
                    onOpen={() => setPreview(entry)}
                  />
                ))}
              </ul>
            )}
          </div>
        </aside>
      </div>
      {preview?.file && (
        <MediaLightbox
          name={preview.fileName}
          url={fullSizeUrl(preview.file)}
          isVideo={isVideoFileRecord(preview.file)}
          clientNotes={preview.notes}
          onClose={() => setPreview(null)}
        />
      )}
    </>
  );
}

function NotedFileRow({ entry, onOpen }: { entry: NotedFile; onOpen: () => void }) {
  const thumb = entry.file ? galleryThumbUrl(entry.file) : "";
  return (
    <li>
      <button
        type="button"
        disabled={!entry.file?.storage_key}
        onClick={onOpen}
        className="flex w-full gap-3 rounded-[10px] p-2 text-left hover:bg-nobra-overlay-hover disabled:cursor-default"
      >
        <span className="flex h-14 w-14 shrink-0 items-center justify-center overflow-hidden rounded-[8px] bg-nobra-surface-3 text-nobra-gray-500">
          {thumb ? (
            <img src={thumb} alt="" className="h-full w-full object-cover" draggable={false} />
          ) : (
            <ImageIcon className="h-5 w-5" />
          )}
        </span>
        <span className="min-w-0 flex-1">
          <span className="block truncate text-[12px] font-medium">{entry.fileName}</span>
          {entry.notes.map((note, index) => (
            <span key={index} className="mt-1 block">
              <q className="block text-[12px] text-nobra-fg">{note.note}</q>
              <span className="text-[11px] text-nobra-gray-400">{note.email}</span>
            </span>
          ))}
        </span>
      </button>
    </li>
  );
}
