// Saved versions of the album: save one now, or restore one (a copy of the current album is
// saved first, and the restore can be undone).
import { useCallback, useEffect, useId, useState } from "react";
import { getAlbumVersion, listAlbumVersions, type AlbumVersion } from "../../../lib";
import { Button, DialogOverlay, useDialogKeys, useToast } from "../../../ui";
import { albumPhotoThumbUrl } from "../../data";
import type { AlbumDocument } from "../../model";
import { saveAlbumVersion } from "../lib/regenerate";
import { versionDocument, versionLine, versionTitle } from "../lib/versions";

export interface AlbumHistoryDialogProps {
  doc: AlbumDocument;
  mod: string;
  /** Loads the restored document as an undoable change and saves it at once. */
  onRestored: (doc: AlbumDocument) => Promise<void>;
  onClose: () => void;
}

type Listing =
  { kind: "loading" } | { kind: "failed" } | { kind: "ready"; versions: AlbumVersion[] };

const messageOf = (error: unknown) => (error instanceof Error ? error.message : "");

export function AlbumHistoryDialog({ doc, mod, onRestored, onClose }: AlbumHistoryDialogProps) {
  const titleId = useId();
  const { showToast } = useToast();
  const [listing, setListing] = useState<Listing>({ kind: "loading" });
  const [saving, setSaving] = useState(false);
  const [asking, setAsking] = useState<string | null>(null);
  const [restoring, setRestoring] = useState(false);
  useDialogKeys(true, onClose);

  const load = useCallback(() => {
    listAlbumVersions(doc.bookingId, doc.albumId).then(
      (versions) => setListing({ kind: "ready", versions }),
      () => setListing({ kind: "failed" }),
    );
  }, [doc.bookingId, doc.albumId]);
  useEffect(load, [load]);

  const saveNow = async () => {
    setSaving(true);
    try {
      await saveAlbumVersion(doc, "manual");
      load();
    } catch (error) {
      showToast(messageOf(error) || "Couldn't save a version", "error");
    } finally {
      setSaving(false);
    }
  };

  const restore = async (version: AlbumVersion) => {
    if (restoring) return;
    setRestoring(true);
    try {
      await saveAlbumVersion(doc, "before_restore");
      const full = await getAlbumVersion(doc.bookingId, doc.albumId, version.version_id);
      await onRestored(versionDocument(doc, full));
      showToast(`Restored “${versionTitle(full)}” — ${mod}Z to undo`);
      onClose();
    } catch (error) {
      showToast(messageOf(error) || "Couldn't restore that version", "error");
    } finally {
      setRestoring(false);
    }
  };

  const photo = (id: string | null | undefined) =>
    id ? doc.photos.find((entry) => entry.photo_id === id) : undefined;

  return (
    <DialogOverlay onClose={onClose} labelledBy={titleId} panelClassName="w-[440px]">
      <div className="space-y-3 p-5">
        <h2 id={titleId} className="text-[15px] font-semibold">
          Album history
        </h2>
        <div className="flex items-center justify-between gap-3">
          <p className="text-[12px] text-nobra-gray-400">
            Saved before every regenerate. Restoring keeps a copy of what you have now.
          </p>
          <Button size="sm" variant="secondary" disabled={saving} onClick={() => void saveNow()}>
            {saving ? "Saving…" : "Save this version"}
          </Button>
        </div>
        {listing.kind === "loading" && <p className="text-[13px]">Loading…</p>}
        {listing.kind === "failed" && (
          <p className="text-[13px]">Couldn't load the history. Try again in a moment.</p>
        )}
        {listing.kind === "ready" && listing.versions.length === 0 && (
          <div className="py-6 text-center">
            <div aria-hidden="true" className="text-[28px]">
              🕰
            </div>
            <p className="text-[13px] font-medium">No saved versions yet</p>
            <p className="text-[12px] text-nobra-gray-400">
              One is saved automatically the next time you regenerate. You can also save one now.
            </p>
          </div>
        )}
        {listing.kind === "ready" && listing.versions.length > 0 && (
          <ul className="max-h-[360px] space-y-1 overflow-y-auto">
            {listing.versions.map((version) => {
              const cover = photo(version.cover_photo_id);
              return (
                <li
                  key={version.version_id}
                  className="flex items-center gap-3 rounded-md p-2 hover:bg-nobra-overlay"
                >
                  {cover ? (
                    <img
                      src={albumPhotoThumbUrl(cover)}
                      alt=""
                      className="h-10 w-10 rounded object-cover"
                    />
                  ) : (
                    <span className="h-10 w-10 rounded bg-nobra-overlay" />
                  )}
                  <div className="min-w-0 flex-1">
                    <p className="truncate text-[13px] font-medium">{versionTitle(version)}</p>
                    <p className="text-[11px] text-nobra-gray-400">{versionLine(version)}</p>
                  </div>
                  {asking === version.version_id ? (
                    <span className="flex gap-1">
                      <Button
                        size="sm"
                        variant="ghost"
                        disabled={restoring}
                        onClick={() => setAsking(null)}
                      >
                        Cancel
                      </Button>
                      <Button size="sm" disabled={restoring} onClick={() => void restore(version)}>
                        {restoring ? "Restoring…" : "Restore"}
                      </Button>
                    </span>
                  ) : (
                    <Button
                      size="sm"
                      variant="ghost"
                      disabled={restoring}
                      onClick={() => setAsking(version.version_id)}
                    >
                      Restore…
                    </Button>
                  )}
                </li>
              );
            })}
          </ul>
        )}
      </div>
    </DialogOverlay>
  );
}
