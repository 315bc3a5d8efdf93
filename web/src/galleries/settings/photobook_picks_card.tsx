// The client's photobook picks of a booking: on/off, how many photos, where the client is, and
// what to do once the picks are in.
import { useCallback, useEffect, useRef, useState } from "react";
import { deleteMoments, getMoments, reopenMoments, setMomentsPhotoLimit } from "../../lib";
import { Button, ConfirmDialog, Switch, errorText, useToast } from "../../ui";
import {
  DEFAULT_PICK_LIMIT,
  digitsOnly,
  pickLimitOf,
  picksStatusLine,
  picksSubmittedLine,
  type MomentsRecord,
} from "./settings_fields";
import { SettingRow } from "./setting_row";

export interface PhotobookPicksCardProps {
  bookingId: string;
  onStartAlbum?: (moments: MomentsRecord) => void;
}

export function PhotobookPicksCard({ bookingId, onStartAlbum }: PhotobookPicksCardProps) {
  const { showToast } = useToast();
  const [moments, setMoments] = useState<MomentsRecord | null>(null);
  const [loaded, setLoaded] = useState(false);
  const [turningOn, setTurningOn] = useState(false);
  const [limit, setLimit] = useState(String(DEFAULT_PICK_LIMIT));
  const [busy, setBusy] = useState(false);
  const [confirmOff, setConfirmOff] = useState(false);
  const current = useRef<MomentsRecord | null>(null);

  const show = useCallback((next: MomentsRecord | null) => {
    current.current = next;
    setMoments(next);
    setLimit(String(next?.photo_limit ?? DEFAULT_PICK_LIMIT));
  }, []);

  const load = useCallback(async () => {
    try {
      show((await getMoments(bookingId)) as MomentsRecord | null);
    } catch {
      // The card keeps what it showed; the next focus tries again.
    } finally {
      setLoaded(true);
    }
  }, [bookingId, show]);

  useEffect(() => {
    void load();
    const onFocus = () => void load();
    window.addEventListener("focus", onFocus);
    return () => window.removeEventListener("focus", onFocus);
  }, [load]);

  const run = async (action: () => Promise<void>, fallback: string) => {
    setBusy(true);
    try {
      await action();
    } catch (error) {
      showToast(errorText(error) || fallback, "error");
    } finally {
      setBusy(false);
    }
  };

  const turnOff = () =>
    run(async () => {
      await deleteMoments(bookingId);
      show(null);
      setConfirmOff(false);
    }, "Couldn't turn off photobook picks");

  const onSwitch = (on: boolean) => {
    if (on) {
      setTurningOn(true);
      return;
    }
    if (!moments) setTurningOn(false);
    else if ((moments.pick_count ?? 0) > 0) setConfirmOff(true);
    else void turnOff();
  };

  const saveNew = () => {
    const value = pickLimitOf(limit);
    if (value === null) return;
    void run(async () => {
      show((await setMomentsPhotoLimit(bookingId, value)) as MomentsRecord);
      setTurningOn(false);
    }, "Couldn't turn on photobook picks");
  };

  const saveLimit = () => {
    const value = pickLimitOf(limit);
    if (!moments || value === null || value === moments.photo_limit) {
      setLimit(String(moments?.photo_limit ?? DEFAULT_PICK_LIMIT));
      return;
    }
    void run(async () => {
      show((await setMomentsPhotoLimit(bookingId, value)) as MomentsRecord);
    }, "Couldn't change the limit");
  };

  const submitted = moments?.status === "submitted";
  const status = moments ? picksStatusLine(moments) : null;

  return (
    <div className="flex flex-col gap-3" data-testid="photobook-picks">
      <SettingRow
        title="Client picks photobook photos"
        description="They choose from every delivered collection."
      >
        <Switch
          aria-label="Client picks photobook photos"
          checked={moments !== null || turningOn}
          disabled={!loaded || busy}
          onChange={onSwitch}
        />
      </SettingRow>
      {!moments && turningOn && (
        <div className="flex items-center gap-2 text-[12px] text-nobra-gray-400">
          Up to
          <input
            aria-label="Photo limit"
            className="h-7 w-14 rounded-button bg-nobra-surface px-2 text-center text-[12px] text-nobra-fg ring-1 ring-nobra-border"
            inputMode="numeric"
            value={limit}
            onChange={(e) => setLimit(digitsOnly(e.target.value, 3))}
          />
          photos
          <Button size="sm" disabled={busy || pickLimitOf(limit) === null} onClick={saveNew}>
            Save
          </Button>
        </div>
      )}
      {moments && !submitted && (
        <div className="flex flex-col gap-1.5">
          <label className="flex items-center gap-2 text-[12px] text-nobra-gray-400">
            Up to
            <input
              aria-label="Photo limit"
              className="h-7 w-14 rounded-button bg-nobra-surface px-2 text-center text-[12px] text-nobra-fg ring-1 ring-nobra-border"
              inputMode="numeric"
              value={limit}
              disabled={busy}
              onChange={(e) => setLimit(digitsOnly(e.target.value, 3))}
              onBlur={saveLimit}
              onKeyDown={(e) => {
                if (e.key === "Enter") e.currentTarget.blur();
              }}
            />
            photos
          </label>
          {status && <p className="text-[12px] text-nobra-gray-400">{status}</p>}
        </div>
      )}
      {moments && submitted && (
        <div className="flex items-center justify-between gap-2 rounded-card bg-nobra-surface px-3 py-2 ring-1 ring-nobra-border">
          <p className="text-[12px] font-medium">{picksSubmittedLine(moments)}</p>
          <div className="flex gap-1.5">
            <Button
              size="sm"
              disabled={moments.photo_ids.length === 0 || !onStartAlbum}
              onClick={() => onStartAlbum?.(moments)}
            >
              Start album
            </Button>
            <Button
              size="sm"
              variant="ghost"
              disabled={busy}
              onClick={() =>
                void run(async () => {
                  show((await reopenMoments(bookingId)) as MomentsRecord);
                }, "Couldn't reopen picks")
              }
            >
              Reopen
            </Button>
          </div>
        </div>
      )}
      <ConfirmDialog
        open={confirmOff}
        title="Turn off photobook picks?"
        description={`Your client's ${moments?.pick_count ?? 0} picks will be cleared.`}
        confirmLabel="Turn off"
        confirmVariant="destructive"
        confirming={busy}
        onClose={() => setConfirmOff(false)}
        onConfirm={turnOff}
        widthClass="w-[360px]"
      />
    </div>
  );
}
