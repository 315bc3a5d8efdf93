// The share control: publishes the album to the client and copies the link, shows whether the
// client sees the latest layout, and stops sharing.
import { useEffect, useLayoutEffect, useRef, useState } from "react";
import { joinClassNames, useToast } from "../../../ui";
import type { AlbumDocument } from "../../model";
import { useAlbumShareLink, type ShareLinkApi } from "../hooks/use_album_share_link";
import { useShareCallout } from "../hooks/use_share_callout";
import { SHARE_MENU_WIDTH, shareMenuPlace } from "../lib/menu_place";
import { shareStatus, statusText } from "../lib/share_state";

export interface AlbumShareMenuProps {
  doc: AlbumDocument;
  disabled?: boolean;
  /** For tests: the service and shell calls. */
  api?: ShareLinkApi;
}

const STATUS_TONE = {
  "update-available": "text-amber-600",
  live: "text-green-600",
  "not-shared": "text-nobra-gray-400",
} as const;

interface MenuItemProps {
  label: string;
  hint?: string;
  disabled?: boolean;
  onSelect: () => Promise<void>;
  close: () => void;
}

function MenuItem({ label, hint, disabled, onSelect, close }: MenuItemProps) {
  return (
    <button
      type="button"
      role="menuitem"
      disabled={disabled}
      className="flex w-full flex-col items-start rounded-button px-3 py-2 text-left hover:bg-nobra-overlay-hover disabled:opacity-50"
      onClick={() => void onSelect().finally(close)}
    >
      <span className="text-[13px] font-medium">{label}</span>
      {hint && <span className="text-[11px] text-nobra-gray-400">{hint}</span>}
    </button>
  );
}

export function AlbumShareMenu({ doc, disabled = false, api }: AlbumShareMenuProps) {
  const { showToast } = useToast();
  const share = useAlbumShareLink(doc, showToast, api);
  const [open, setOpen] = useState(false);
  const root = useRef<HTMLDivElement>(null);
  const anchor = useRef<HTMLButtonElement>(null);
  const [place, setPlace] = useState<{ left: number; top: number } | null>(null);
  const waiting = share.isPublished && share.hasUnpublishedChanges;
  const callout = useShareCallout(waiting, open);
  const status = shareStatus(share);
  const statusLabel = statusText(share);

  // The menu follows its button as the window is resized or scrolled.
  useLayoutEffect(() => {
    if (!open) return;
    const follow = () => {
      const box = anchor.current?.getBoundingClientRect();
      if (box) setPlace(shareMenuPlace(box, window.innerWidth));
    };
    follow();
    window.addEventListener("resize", follow);
    window.addEventListener("scroll", follow, true);
    return () => {
      window.removeEventListener("resize", follow);
      window.removeEventListener("scroll", follow, true);
    };
  }, [open]);

  useEffect(() => {
    if (!open) return;
    const onPress = (event: PointerEvent) => {
      if (!root.current?.contains(event.target as Node)) setOpen(false);
    };
    // Escape closes the menu and nothing else (not the flip view it may sit in): taken first and
    // marked handled.
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      event.preventDefault();
      setOpen(false);
    };
    window.addEventListener("pointerdown", onPress);
    window.addEventListener("keydown", onKey, true);
    return () => {
      window.removeEventListener("pointerdown", onPress);
      window.removeEventListener("keydown", onKey, true);
    };
  }, [open]);

  const close = () => setOpen(false);
  const busy = share.shareBusy || disabled;
  return (
    <div ref={root} className="relative" data-tour="editor-share">
      <button
        ref={anchor}
        type="button"
        aria-haspopup="menu"
        aria-expanded={open}
        disabled={busy}
        title={waiting ? "Your client can't see your latest changes yet" : undefined}
        onClick={() => setOpen((was) => !was)}
        className={joinClassNames(
          "flex items-center gap-1.5 rounded-button px-3 py-1.5 text-[13px] font-medium disabled:opacity-50",
          waiting ? "bg-amber-100 text-amber-800" : "bg-nobra-card ring-1 ring-nobra-border",
        )}
      >
        {(waiting || share.isPublished) && (
          <span
            aria-hidden
            className={joinClassNames(
              "h-2 w-2 rounded-full",
              waiting ? "animate-pulse bg-amber-500" : "bg-green-500",
            )}
          />
        )}
        {waiting ? "Update link" : "Share"}
      </button>
      {callout.shown && !open && (
        <div
          role="status"
          className="absolute top-full right-0 z-40 mt-2 flex w-64 items-start gap-2 rounded-card bg-amber-50 p-3 text-[12px] text-amber-900 shadow-lg ring-1 ring-amber-200"
        >
          <div>
            <p className="font-semibold">Your client won&apos;t see these changes yet</p>
            <p>
              Click <strong>Update link</strong> → <strong>Update &amp; copy link</strong> to send
              them.
            </p>
          </div>
          <button
            type="button"
            aria-label="Dismiss"
            className="shrink-0 leading-none"
            onClick={callout.dismiss}
          >
            ×
          </button>
        </div>
      )}
      {open && (
        <div
          role="menu"
          className="fixed z-50 flex flex-col gap-1 rounded-card bg-nobra-card p-2 shadow-lg ring-1 ring-nobra-border"
          style={{
            width: SHARE_MENU_WIDTH,
            left: place?.left ?? 0,
            top: place?.top ?? 0,
            visibility: place ? "visible" : "hidden",
          }}
        >
          <div className="flex items-center justify-between px-3 py-1">
            <span className="text-[12px] font-semibold">Client preview</span>
            <span className={joinClassNames("text-[11px]", STATUS_TONE[status])}>
              {statusLabel}
            </span>
          </div>
          {share.shareUrl && (
            <div className="mx-3 truncate rounded-button bg-nobra-overlay-hover px-2 py-1 text-[11px]">
              {share.shareUrl}
            </div>
          )}
          <MenuItem
            label={share.isPublished ? "Update & copy link" : "Create & copy link"}
            hint={
              waiting
                ? "Sends your latest changes to the client and copies the link"
                : "Saves your layout and copies the client URL"
            }
            disabled={busy}
            onSelect={share.publishAndCopy}
            close={close}
          />
          {share.isPublished && (
            <>
              <MenuItem
                label="Copy link"
                hint={waiting ? "Your client still sees the last update" : undefined}
                onSelect={share.copyLink}
                close={close}
              />
              <MenuItem
                label="Open preview"
                hint={waiting ? "Shows what your client sees now" : undefined}
                onSelect={share.openPreview}
                close={close}
              />
              <MenuItem
                label="Stop sharing"
                hint="Link will stop working for clients"
                disabled={busy}
                onSelect={share.stopSharing}
                close={close}
              />
            </>
          )}
        </div>
      )}
    </div>
  );
}
