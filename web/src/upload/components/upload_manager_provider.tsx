// The main window's one upload manager, created above the workspace gate: a workspace switch
// rebuilds the frame but never the running queue, and everything that shows or starts uploads
// reads this same manager.
import { createContext, useContext, useState, useSyncExternalStore, type ReactNode } from "react";
import { useUploadManager, type UploadManagerApi } from "../hooks/use_upload_manager";
import { UploadManager, type UploadManagerState } from "../lib/upload_manager";

/** The manager itself: its state read on demand, its changes subscribed, its operations. */
export type UploadEngine = Pick<
  UploadManager,
  | "getState"
  | "subscribe"
  | "startUpload"
  | "retryFailed"
  | "retryFile"
  | "removeFile"
  | "clearQueue"
>;

const UploadsContext = createContext<UploadManagerApi | null>(null);
const EngineContext = createContext<UploadEngine | null>(null);

export function UploadManagerProvider({ children }: { children: ReactNode }) {
  const [manager] = useState(() => new UploadManager());
  const uploads = useUploadManager(manager);
  return (
    <EngineContext.Provider value={manager}>
      <UploadsContext.Provider value={uploads}>{children}</UploadsContext.Provider>
    </EngineContext.Provider>
  );
}

/** The whole upload state: whoever calls it redraws on every progress notice. */
export function useUploads(): UploadManagerApi {
  const uploads = useContext(UploadsContext);
  if (!uploads) throw new Error("useUploads must be used within UploadManagerProvider");
  return uploads;
}

/** The manager, which never changes: for reading the state when a step runs. */
export function useUploadEngine(): UploadEngine {
  const engine = useContext(EngineContext);
  if (!engine) throw new Error("useUploadEngine must be used within UploadManagerProvider");
  return engine;
}

/**
 * One value of the upload state: the caller redraws only when it changes, so `select` must
 * return a value that stays equal while its part of the state does (a number, a flag, a field).
 */
export function useUploadsSelector<T>(select: (state: UploadManagerState) => T): T {
  const engine = useUploadEngine();
  return useSyncExternalStore(engine.subscribe, () => select(engine.getState()));
}
