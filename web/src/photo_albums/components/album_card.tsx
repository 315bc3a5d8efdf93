// One photobook in the library: cover, status, names, title, size and date, and delete; in
// selection mode a tick instead of delete.
import { useState } from "react";
import type { AlbumSummary } from "../../lib";
import { CheckIcon, IconButton, StatusPill, TrashIcon, joinClassNames } from "../../ui";
import { albumCardMeta, albumCardNames, albumCardTitle } from "../lib";
import { OpenBookIllustration } from "./illustrations";

export interface AlbumCardProps {
  album: AlbumSummary;
  deleting: boolean;
  busy: boolean;
  onClick: () => void;
  onDelete: () => void;
  /** In selection mode a press selects or unselects the card instead of opening it. */
  selection?: { selected: boolean; onToggle: () => void };
}

export function AlbumCard({ album, deleting, busy, onClick, onDelete, selection }: AlbumCardProps) {
  const [coverFailed, setCoverFailed] = useState(false);
  const title = albumCardTitle(album);
  const cover = album.cover_photo_url && !coverFailed ? album.cover_photo_url : null;
  return (
    <div
      className="group relative flex flex-col overflow-hidden rounded-2xl bg-nobra-overlay ring-1 ring-nobra-border transition-shadow hover:shadow-lg"
      data-testid="album-card"
    >
      <button
        type="button"
        disabled={busy}
        aria-pressed={selection ? selection.selected : undefined}
        onClick={selection ? selection.onToggle : onClick}
        className={joinClassNames(
          "flex flex-col text-left disabled:cursor-wait disabled:opacity-70",
          selection?.selected && "ring-2 ring-nobra-primary ring-inset",
        )}
      >
        <div className="relative aspect-[4/3] w-full overflow-hidden bg-nobra-bg">
          {cover ? (
            <img
              src={cover}
              alt=""
              onError={() => setCoverFailed(true)}
              className="h-full w-full object-cover"
              style={{ objectPosition: album.cover_object_position ?? "center" }}
            />
          ) : (
            <div className="flex h-full w-full items-center justify-center text-nobra-gray-500">
              <OpenBookIllustration className="h-14 w-14" />
            </div>
          )}
          <span className="absolute top-2 left-2">
            <StatusPill tone={album.published ? "ready" : "neutral"}>
              {album.published ? "Published" : "Draft"}
            </StatusPill>
          </span>
        </div>
        <div className="flex flex-col gap-0.5 px-3 py-2.5">
          <span className="truncate text-[11px] font-semibold tracking-wide text-nobra-gray-400 uppercase">
            {albumCardNames(album)}
          </span>
          <span className="truncate text-[14px] font-semibold">{title}</span>
          <span className="text-[12px] text-nobra-gray-400 tabular-nums">
            {albumCardMeta(album)}
          </span>
        </div>
      </button>
      {selection ? (
        <span
          aria-hidden
          className={joinClassNames(
            "absolute top-2 right-2 flex h-5 w-5 items-center justify-center rounded-full ring-1",
            selection.selected
              ? "bg-nobra-primary text-white ring-nobra-primary"
              : "bg-nobra-bg/80 ring-nobra-border",
          )}
        >
          {selection.selected ? <CheckIcon className="h-3 w-3" /> : null}
        </span>
      ) : (
        <IconButton
          size="sm"
          aria-label={`Delete ${title}`}
          disabled={busy}
          onClick={onDelete}
          className="absolute top-2 right-2 bg-nobra-bg/80 opacity-0 group-hover:opacity-100 focus-visible:opacity-100"
        >
          {deleting ? "…" : <TrashIcon className="h-3.5 w-3.5" />}
        </IconButton>
      )}
    </div>
  );
}
