// The main window's upload manager as a hook: mounted once by the frame, it resumes what a
// restart interrupted and exposes the upload state and its five operations.
import { useEffect, useMemo, useState, useSyncExternalStore } from "react";
import { UploadManager, type UploadManagerState, type UploadRequest } from "../lib/upload_manager";

export interface UploadManagerApi extends UploadManagerState {
  startUpload(request: UploadRequest): Promise<void>;
  retryFailed(): Promise<void>;
  retryFile(id: string): Promise<void>;
  removeFile(id: string): Promise<void>;
  clearQueue(): Promise<void>;
}

export function useUploadManager(given?: UploadManager): UploadManagerApi {
  const [manager] = useState(() => given ?? new UploadManager());
  useEffect(() => {
    void manager.mount();
    return () => manager.unmount();
  }, [manager]);
  const state = useSyncExternalStore(manager.subscribe, manager.getState);
  return useMemo(
    () => ({
      ...state,
      startUpload: manager.startUpload,
      retryFailed: manager.retryFailed,
      retryFile: manager.retryFile,
      removeFile: manager.removeFile,
      clearQueue: manager.clearQueue,
    }),
    [state, manager],
  );
}
