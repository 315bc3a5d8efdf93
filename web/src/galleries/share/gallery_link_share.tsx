// The link block of a finished upload: publish the gallery (Delivery), copy the share message,
// and open the gallery as the client sees it.
import { useRef, useState } from "react";
import { getGallerySettings, opener, publishBooking } from "../../lib";
import { Button, CheckIcon, LinkIcon, errorText, useToast } from "../../ui";
import { copyShareMessage, type SharePurpose } from "../lib/share_message";

export interface GalleryLinkShareProps {
  url: string;
  clientName: string | null;
  firstName: string;
  bookingId: string | null;
  purpose: SharePurpose;
  onGalleryPublished?: () => void;
}

const COPIED_MS = 2000;

function PublishBlock({ bookingId, onPublished }: { bookingId: string; onPublished?: () => void }) {
  const { showToast } = useToast();
  const [busy, setBusy] = useState(false);
  const [published, setPublished] = useState(false);
  const running = useRef(false);
  const publish = async () => {
    if (running.current) return;
    running.current = true;
    setBusy(true);
    try {
      await publishBooking(bookingId);
      setPublished(true);
      onPublished?.();
      showToast("Gallery published — your client can download now");
    } catch (error) {
      showToast(errorText(error) || "Failed to publish gallery", "error");
    } finally {
      running.current = false;
      setBusy(false);
    }
  };
  return (
    <div className="flex flex-col gap-1.5">
      {published ? (
        <p className="flex items-center gap-1.5 text-[13px] font-medium text-nobra-green">
          <CheckIcon /> Gallery published — client can download
        </p>
      ) : (
        <Button loading={busy} loadingText="Publishing…" onClick={() => void publish()}>
          Publish gallery
        </Button>
      )}
      <p className="text-[11px] text-nobra-gray-500">
        Photos stay private until you publish. We&apos;ll score them for album layout in the
        background.
      </p>
    </div>
  );
}

export function GalleryLinkShare(props: GalleryLinkShareProps) {
  const { showToast } = useToast();
  const [copied, setCopied] = useState(false);
  const hint =
    props.purpose === "download"
      ? `Send to ${props.firstName} to download`
      : `Send to ${props.firstName} for selection`;
  const copy = async () => {
    try {
      await copyShareMessage(
        {
          url: props.url,
          clientName: props.clientName,
          purpose: props.purpose,
          bookingId: props.bookingId,
        },
        getGallerySettings,
      );
      setCopied(true);
      setTimeout(() => setCopied(false), COPIED_MS);
    } catch {
      showToast("Could not copy link", "error");
    }
  };
  return (
    <div className="flex flex-col gap-3">
      {props.purpose === "download" && props.bookingId ? (
        <PublishBlock bookingId={props.bookingId} onPublished={props.onGalleryPublished} />
      ) : null}
      <div className="flex flex-col gap-1.5">
        <span className="text-[13px] font-semibold">Share gallery</span>
        <span className="text-[12px] text-nobra-gray-400">{copied ? "Copied" : hint}</span>
        <button
          type="button"
          aria-label="Copy gallery link"
          onClick={() => void copy()}
          className="flex items-center gap-2 rounded-[10px] bg-nobra-overlay px-3 py-2 text-left text-[12px] ring-1 ring-nobra-border hover:bg-nobra-overlay-hover"
        >
          <LinkIcon className="h-3.5 w-3.5 shrink-0 text-nobra-primary" />
          <span className="min-w-0 flex-1 truncate">{props.url}</span>
          <span className="shrink-0 font-medium text-nobra-primary">
            {copied ? "Copied" : "Copy"}
          </span>
        </button>
      </div>
      <button
        type="button"
        onClick={() => void opener.openUrl(props.url)}
        className="flex flex-col items-start rounded-[10px] px-1 text-left hover:underline"
      >
        <span className="text-[12px] font-medium">See it like your client will</span>
        <span className="text-[11px] text-nobra-gray-500">Open the gallery in your browser</span>
      </button>
    </div>
  );
}
