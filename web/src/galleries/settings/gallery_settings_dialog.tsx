// The gallery settings pane beside the gallery detail: the booking's download PIN, the client's
// selection limit and lock, the photobook intent and the client's photobook picks.
import { useCallback, useEffect, useRef, useState } from "react";
import {
  getGallerySettings,
  updateGallerySettings,
  updateSelectionSettings,
  type SelectionSettings,
  type SelectionSetting,
} from "../../lib";
import { Button, Switch, errorText, useToast } from "../../ui";
import {
  MASKED_PIN,
  PIN_LEFT_OFF_DETAIL,
  PIN_LEFT_OFF_TITLE,
  pinStateFromSettings,
  regeneratePin,
  type PinState,
} from "./pin_state";
import { PhotobookPicksCard } from "./photobook_picks_card";
import { SettingRow } from "./setting_row";
import { digitsOnly, selectionLimitOf, type MomentsRecord } from "./settings_fields";

export interface GallerySettingsDialogProps {
  open: boolean;
  onClose: () => void;
  bookingId: string;
  galleryTitle: string;
  selectionId?: string | null;
  initialSelectionLimit?: number | null;
  initialSelectionLocked?: boolean;
  initialIntendedForAlbum?: boolean;
  onSelectionSettingsSaved?: (settings: SelectionSettings) => void;
  escapeDisabled?: boolean;
  onCreatePhotobook?: () => void;
  onStartAlbumFromPicks?: (moments: MomentsRecord) => void;
}

type BusyKey =
  "gallery" | "regenerate" | "selection-limit" | "selection-lock" | "intended-for-album";

export function GallerySettingsDialog(props: GallerySettingsDialogProps) {
  const { open, onClose, bookingId, selectionId, escapeDisabled } = props;
  const { showToast } = useToast();
  const [pin, setPin] = useState<PinState>(pinStateFromSettings(null));
  const [revealed, setRevealed] = useState(false);
  const [pinLoading, setPinLoading] = useState(false);
  const [pinWarning, setPinWarning] = useState<string | null>(null);
  const [limit, setLimit] = useState("0");
  const [locked, setLocked] = useState(false);
  const [forAlbum, setForAlbum] = useState(false);
  const [busy, setBusy] = useState<ReadonlySet<BusyKey>>(new Set());
  const savedLimit = useRef(0);

  const mark = (key: BusyKey, on: boolean) =>
    setBusy((now) => {
      const next = new Set(now);
      if (on) next.add(key);
      else next.delete(key);
      return next;
    });

  useEffect(() => {
    if (!open) return;
    const initialLimit = props.initialSelectionLimit ?? 0;
    savedLimit.current = initialLimit;
    setLimit(String(initialLimit));
    setLocked(props.initialSelectionLocked === true);
    setForAlbum(props.initialIntendedForAlbum === true);
    setRevealed(false);
    setPinWarning(null);
    let live = true;
    setPinLoading(true);
    getGallerySettings(bookingId)
      .then((settings) => live && setPin(pinStateFromSettings(settings)))
      .catch(() => live && showToast("Failed to load gallery PIN", "error"))
      .finally(() => live && setPinLoading(false));
    return () => {
      live = false;
    };
    // Copied again each time the pane opens.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [open, bookingId]);

  useEffect(() => {
    if (!open || escapeDisabled) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      event.stopImmediatePropagation();
      onClose();
    };
    window.addEventListener("keydown", onKey, true);
    return () => window.removeEventListener("keydown", onKey, true);
  }, [open, escapeDisabled, onClose]);

  const switchPin = async (required: boolean) => {
    const before = pin;
    setPin({ ...pin, requireDownloadPin: required });
    setRevealed(false);
    setPinWarning(null);
    mark("gallery", true);
    try {
      setPin(pinStateFromSettings(await updateGallerySettings(bookingId, required)));
    } catch {
      setPin(before);
      showToast("Failed to save PIN", "error");
    } finally {
      mark("gallery", false);
    }
  };

  const regenerate = async () => {
    mark("regenerate", true);
    setPinWarning(null);
    const outcome = await regeneratePin({
      update: (required) => updateGallerySettings(bookingId, required),
      load: () => getGallerySettings(bookingId),
    });
    mark("regenerate", false);
    if (outcome.kind === "issued") {
      setPin(outcome.state);
      setRevealed(true);
      showToast("New gallery PIN generated", "success");
    } else if (outcome.kind === "failed") {
      showToast("Failed to regenerate PIN", "error");
    } else {
      setPin(outcome.state ?? { ...pin, requireDownloadPin: false, pinFull: null });
      setRevealed(false);
      setPinWarning(PIN_LEFT_OFF_TITLE);
    }
  };

  const copyPin = async () => {
    try {
      await navigator.clipboard.writeText(pin.pinFull ?? "");
      showToast("PIN copied", "success");
    } catch {
      showToast("Could not copy PIN", "error");
    }
  };

  const saveSetting = useCallback(
    async (key: BusyKey, setting: SelectionSetting, fallback: string) => {
      if (!selectionId) return null;
      mark(key, true);
      try {
        const saved = await updateSelectionSettings(selectionId, setting);
        props.onSelectionSettingsSaved?.(saved);
        return saved;
      } catch (error) {
        showToast(key === "intended-for-album" ? errorText(error) || fallback : fallback, "error");
        return null;
      } finally {
        mark(key, false);
      }
    },
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [selectionId, props.onSelectionSettingsSaved, showToast],
  );

  const commitLimit = async () => {
    const value = selectionLimitOf(limit);
    setLimit(String(value));
    const saved = await saveSetting(
      "selection-limit",
      { selection_limit: value },
      "Failed to update selection limit",
    );
    if (saved) {
      savedLimit.current = saved.selection_limit;
      setLimit(String(saved.selection_limit));
    }
  };

  const toggle = async (
    key: BusyKey,
    value: boolean,
    set: (v: boolean) => void,
    setting: SelectionSetting,
    pick: (s: SelectionSettings) => boolean,
    fallback: string,
  ) => {
    set(value);
    const saved = await saveSetting(key, setting, fallback);
    set(saved ? pick(saved) : !value);
  };

  if (!open) return null;
  const pinBusy = pinLoading || busy.has("gallery") || busy.has("regenerate");

  return (
    <aside
      aria-label="Gallery settings"
      data-testid="gallery-settings"
      className="flex h-full w-[380px] shrink-0 flex-col border-l border-nobra-border bg-nobra-surface"
    >
      <header className="flex items-start justify-between gap-3 border-b border-nobra-border px-5 py-4">
        <div className="min-w-0">
          <h2 className="text-[15px] font-semibold">Gallery settings</h2>
          <p className="mt-0.5 truncate text-[12px] text-nobra-gray-400">{props.galleryTitle}</p>
        </div>
        <Button size="sm" variant="ghost" onClick={onClose}>
          Close
        </Button>
      </header>
      <div className="flex min-h-0 flex-1 flex-col gap-6 overflow-y-auto px-5 py-5">
        <section className="flex flex-col gap-3">
          <h3 className="text-[11px] font-semibold tracking-wide text-nobra-gray-400 uppercase">
            Client access
          </h3>
          <SettingRow
            title="Require PIN"
            description="Clients enter this PIN to open the gallery and download photos"
          >
            <Switch
              aria-label="Require PIN"
              checked={pin.requireDownloadPin}
              disabled={pinBusy}
              onChange={(value) => void switchPin(value)}
            />
          </SettingRow>
          {pinWarning && (
            <div
              role="alert"
              className="rounded-card bg-nobra-yellow/10 px-3 py-2.5 text-[12px] text-nobra-yellow ring-1 ring-nobra-yellow/30"
            >
              <p className="font-semibold">{pinWarning}</p>
              <p className="mt-0.5">{PIN_LEFT_OFF_DETAIL}</p>
            </div>
          )}
          {pin.requireDownloadPin && (
            <div className="flex flex-col gap-2 rounded-card bg-nobra-card px-3 py-3 ring-1 ring-nobra-border">
              <p className="text-[11px] text-nobra-gray-400">Gallery PIN</p>
              <p className="font-mono text-[18px] tracking-[0.3em]" data-testid="gallery-pin">
                {revealed && pin.pinFull ? pin.pinFull : pin.pinMasked || MASKED_PIN}
              </p>
              <div className="flex flex-wrap gap-1.5">
                {pin.pinFull && (
                  <>
                    <Button size="sm" variant="ghost" onClick={() => setRevealed((r) => !r)}>
                      {revealed ? "Hide PIN" : "Show PIN"}
                    </Button>
                    <Button size="sm" variant="ghost" onClick={() => void copyPin()}>
                      Copy PIN
                    </Button>
                  </>
                )}
                <Button
                  size="sm"
                  variant="secondary"
                  disabled={pinBusy}
                  onClick={() => void regenerate()}
                >
                  {busy.has("regenerate") ? "Generating…" : "Generate new PIN"}
                </Button>
              </div>
            </div>
          )}
        </section>

        {selectionId && (
          <section className="flex flex-col gap-3">
            <h3 className="text-[11px] font-semibold tracking-wide text-nobra-gray-400 uppercase">
              Selection
            </h3>
            <SettingRow
              title="Selection limit"
              description="Max photos the client can select. 0 means no limit."
            >
              <input
                aria-label="Selection limit"
                inputMode="numeric"
                className="h-8 w-16 rounded-button bg-nobra-card px-2 text-center text-[13px] ring-1 ring-nobra-border disabled:opacity-50"
                value={limit}
                disabled={busy.has("selection-limit")}
                onChange={(e) => setLimit(digitsOnly(e.target.value, 4))}
                onBlur={() => void commitLimit()}
                onKeyDown={(e) => {
                  if (e.key === "Enter") e.currentTarget.blur();
                }}
              />
            </SettingRow>
            <SettingRow
              title="Lock selection"
              description="Clients can't add, remove, or resubmit picks while locked"
            >
              <Switch
                aria-label="Lock selection"
                checked={locked}
                disabled={busy.has("selection-lock")}
                onChange={(value) =>
                  void toggle(
                    "selection-lock",
                    value,
                    setLocked,
                    { locked: value },
                    (s) => s.locked,
                    "Failed to update selection lock",
                  )
                }
              />
            </SettingRow>
          </section>
        )}

        {selectionId && (
          <section className="flex flex-col gap-3">
            <h3 className="text-[11px] font-semibold tracking-wide text-nobra-gray-400 uppercase">
              Delivery
            </h3>
            <SettingRow
              title="Client is getting a photobook"
              description="We'll run photo analysis on delivered photos so the album is ready to generate later."
            >
              <Switch
                aria-label="Client is getting a photobook"
                checked={forAlbum}
                disabled={busy.has("intended-for-album")}
                onChange={(value) =>
                  void toggle(
                    "intended-for-album",
                    value,
                    setForAlbum,
                    { intended_for_album: value },
                    (s) => s.intended_for_album,
                    "Failed to update photobook setting",
                  )
                }
              />
            </SettingRow>
            {props.onCreatePhotobook && (
              <SettingRow
                title="Create photobook"
                description="Start a photobook using this collection's delivered photos."
              >
                <Button size="sm" variant="secondary" onClick={props.onCreatePhotobook}>
                  Create
                </Button>
              </SettingRow>
            )}
          </section>
        )}

        {/* The picks show even where no album can be started from here yet. */}
        <section className="flex flex-col gap-3">
          {!selectionId && (
            <h3 className="text-[11px] font-semibold tracking-wide text-nobra-gray-400 uppercase">
              Photobook
            </h3>
          )}
          <PhotobookPicksCard bookingId={bookingId} onStartAlbum={props.onStartAlbumFromPicks} />
        </section>
      </div>
    </aside>
  );
}
