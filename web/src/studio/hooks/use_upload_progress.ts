// The native progress events of the editor's own uploads, by target. A render happens only when
// a target's whole percent changes, however often the shell reports.
import { useCallback, useEffect, useRef, useState } from "react";
import { onUploadProgress } from "../../lib";
import { uploadPercent } from "../lib/upload_progress";

/** Percent sent (null before the first report) for each target that is uploading now. */
export type UploadProgressByTarget = ReadonlyMap<string, number | null>;

export interface UploadProgressTracker {
  progress: UploadProgressByTarget;
  /** Follows the upload tagged with this file id under the key; the returned call forgets it. */
  watch(key: string, fileId: string): () => void;
}

export function useUploadProgress(): UploadProgressTracker {
  const [progress, setProgress] = useState<UploadProgressByTarget>(new Map());
  const keyOfFile = useRef(new Map<string, string>());

  const set = useCallback((key: string, percent: number | null | undefined) => {
    setProgress((now) => {
      const unchanged =
        percent === undefined ? !now.has(key) : now.has(key) && now.get(key) === percent;
      if (unchanged) return now;
      const next = new Map(now);
      if (percent === undefined) next.delete(key);
      else next.set(key, percent);
      return next;
    });
  }, []);

  useEffect(() => {
    let stop: (() => void) | null = null;
    let gone = false;
    void onUploadProgress(({ file_id, bytes_sent, total_bytes }) => {
      const key = keyOfFile.current.get(file_id);
      if (key !== undefined) set(key, uploadPercent(bytes_sent, total_bytes));
    }).then((unlisten) => {
      if (gone) unlisten();
      else stop = unlisten;
    });
    return () => {
      gone = true;
      stop?.();
    };
  }, [set]);

  const watch = useCallback(
    (key: string, fileId: string) => {
      keyOfFile.current.set(fileId, key);
      set(key, null);
      return () => {
        keyOfFile.current.delete(fileId);
        set(key, undefined);
      };
    },
    [set],
  );

  return { progress, watch };
}
