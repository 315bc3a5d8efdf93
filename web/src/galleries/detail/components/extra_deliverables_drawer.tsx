// Files sold apart from the gallery, in a drawer under the grid: one tile per invoice, then the
// invoice's files.
import { useRef, useState, type KeyboardEvent, type PointerEvent } from "react";
import { InvoiceShareMenu } from "../../../bookings";
import { ChevronLeftIcon, LinkIcon, formatMoney, joinClassNames } from "../../../ui";
import { plural } from "../lib/activity";
import {
  DRAWER_OPEN_PX,
  drawerDragHeight,
  drawerReleaseHeight,
  galleryThumbUrl,
  isDrawerDrag,
} from "../lib/media";
import type { ExtraInvoice, GalleryFile } from "../lib/types";
import { ImageIcon } from "../../../ui";
import { GalleryVideoTile } from "./gallery_photo_tile";

export interface ExtraDeliverablesDrawerProps {
  files: GalleryFile[];
  invoices: ExtraInvoice[];
  height: number;
  onHeightChange: (height: number) => void;
  contentHeight: () => number | null;
  onCopyLink: () => void;
  onPreview: (file: GalleryFile) => void;
  /** The gallery's booking; its priced invoices get a share menu. */
  bookingId?: string | null;
}

const UNKNOWN = "unknown";

export function ExtraDeliverablesDrawer({
  files,
  invoices,
  height,
  onHeightChange,
  contentHeight,
  onCopyLink,
  onPreview,
  bookingId,
}: ExtraDeliverablesDrawerProps) {
  const [openInvoice, setOpenInvoice] = useState<string | null>(null);
  const drag = useRef<{ y: number; start: number; dragged: boolean; now: number } | null>(null);
  const groups = new Map<string, GalleryFile[]>();
  for (const file of files) {
    const id = file.extra_invoice_id || UNKNOWN;
    groups.set(id, [...(groups.get(id) ?? []), file]);
  }
  const invoiceOf = (id: string) => invoices.find((i) => (i.id ?? i._id) === id) ?? null;

  const onPointerDown = (event: PointerEvent<HTMLDivElement>) => {
    event.currentTarget.setPointerCapture(event.pointerId);
    drag.current = { y: event.clientY, start: height, dragged: false, now: height };
  };
  const onPointerMove = (event: PointerEvent<HTMLDivElement>) => {
    const state = drag.current;
    if (!state) return;
    const moved = event.clientY - state.y;
    if (!state.dragged && !isDrawerDrag(moved)) return;
    state.dragged = true;
    state.now = drawerDragHeight(state.start, moved, contentHeight());
    onHeightChange(state.now);
  };
  const onPointerUp = () => {
    const state = drag.current;
    drag.current = null;
    if (state) onHeightChange(drawerReleaseHeight(state.start, state.now, state.dragged));
  };
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === "Enter" || event.key === " ") {
      event.preventDefault();
      onHeightChange(height > 0 ? 0 : DRAWER_OPEN_PX);
    }
  };

  const opened = openInvoice !== null ? (groups.get(openInvoice) ?? []) : null;
  return (
    <div
      className="shrink-0 border-t border-nobra-border bg-nobra-surface"
      data-testid="extra-drawer"
    >
      <div
        role="button"
        tabIndex={0}
        aria-expanded={height > 0}
        onPointerDown={onPointerDown}
        onPointerMove={onPointerMove}
        onPointerUp={onPointerUp}
        onKeyDown={onKeyDown}
        className="flex cursor-row-resize touch-none items-center justify-center gap-2 py-2 text-[12px] font-medium text-nobra-gray-300 select-none hover:text-nobra-fg"
      >
        <span className="h-1 w-8 rounded-full bg-nobra-gray-600" />
        {`Extra deliverables (${files.length})`}
      </div>
      {height > 0 && (
        <div className="overflow-y-auto px-4 pb-4" style={{ height }}>
          <div className="flex items-start justify-between gap-3">
            <div>
              <h3 className="text-[14px] font-semibold">Extra deliverables</h3>
              <p className="text-[12px] text-nobra-gray-400">
                Files sold separately from this gallery
              </p>
            </div>
            <button
              type="button"
              onClick={onCopyLink}
              className="flex items-center gap-1.5 rounded-button px-2.5 py-1 text-[12px] text-nobra-gray-300 ring-1 ring-nobra-border hover:bg-nobra-overlay-hover"
            >
              <LinkIcon />
              Copy link
            </button>
          </div>
          {opened ? (
            <>
              <button
                type="button"
                onClick={() => setOpenInvoice(null)}
                className="mt-3 flex items-center gap-1 text-[12px] text-nobra-gray-300 hover:text-nobra-fg"
              >
                <ChevronLeftIcon />
                All extra deliverables
              </button>
              <OpenedInvoiceShare bookingId={bookingId} invoice={invoiceOf(openInvoice ?? "")} />
              <div className="mt-3 grid grid-cols-[repeat(auto-fill,minmax(140px,1fr))] gap-2.5">
                {opened.map((file) => (
                  <GalleryVideoTile
                    key={file.file_id ?? file.file_name}
                    file={file}
                    onPreview={onPreview}
                  />
                ))}
              </div>
            </>
          ) : (
            <div className="mt-3 grid grid-cols-[repeat(auto-fill,minmax(180px,1fr))] gap-3">
              {[...groups.entries()].map(([id, list]) => (
                <ExtraInvoiceTile
                  key={id}
                  invoice={invoiceOf(id)}
                  files={list}
                  onClick={() => setOpenInvoice(id)}
                />
              ))}
            </div>
          )}
        </div>
      )}
    </div>
  );
}

export function ExtraInvoiceTile({
  invoice,
  files,
  onClick,
}: {
  invoice: ExtraInvoice | null;
  files: GalleryFile[];
  onClick: () => void;
}) {
  const [failed, setFailed] = useState(false);
  const thumb = files[0] ? galleryThumbUrl(files[0], false) : "";
  const price = Number(invoice?.price ?? 0);
  return (
    <button
      type="button"
      onClick={onClick}
      className="overflow-hidden rounded-[12px] bg-nobra-card text-left ring-1 ring-nobra-border hover:bg-nobra-card-hover"
    >
      <span className="relative flex aspect-[4/3] items-center justify-center bg-nobra-surface-3 text-nobra-gray-500">
        {thumb && !failed ? (
          <img
            src={thumb}
            alt=""
            draggable={false}
            onError={() => setFailed(true)}
            className="h-full w-full object-cover"
          />
        ) : (
          <ImageIcon className="h-6 w-6" />
        )}
        {invoice && (
          <span
            className={joinClassNames(
              "absolute top-2 left-2 rounded-full px-2 py-0.5 text-[10px] font-semibold",
              invoice.paid
                ? "bg-nobra-green-soft text-nobra-green"
                : "bg-nobra-yellow-soft text-nobra-yellow",
            )}
          >
            {invoice.paid ? "Paid" : "Unpaid"}
          </span>
        )}
      </span>
      <span className="block px-3 py-2">
        <span className="block truncate text-[13px] font-medium">
          {invoice?.label?.trim() || "Extra deliverables"}
        </span>
        <span className="block text-[11px] text-nobra-gray-400">
          {plural(files.length, "file", "files")}
          {invoice ? ` · ${price > 0 ? formatMoney(price) : "Free"}` : ""}
        </span>
      </span>
    </button>
  );
}

/** The share menu of the opened invoice, for a priced invoice of a known booking. */
function OpenedInvoiceShare({
  bookingId,
  invoice,
}: {
  bookingId?: string | null;
  invoice: ExtraInvoice | null;
}) {
  const price = Number(invoice?.price ?? 0);
  if (!bookingId || !invoice || !(price > 0)) return null;
  const share = {
    id: String(invoice.id ?? invoice._id ?? ""),
    label: invoice.label ?? null,
    price,
    paid: invoice.paid === true,
  };
  return <InvoiceShareMenu bookingId={bookingId} invoice={share} className="mt-2" />;
}
