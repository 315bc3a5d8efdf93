// The main window's one upload manager, created above the workspace gate: a workspace switch
// rebuilds the frame but never the running queue, and everything that shows or starts uploads
// reads this same manager.
import { createContext, useContext, type ReactNode } from "react";
import { useUploadManager, type UploadManagerApi } from "../hooks/use_upload_manager";

const UploadsContext = createContext<UploadManagerApi | null>(null);

export function UploadManagerProvider({ children }: { children: ReactNode }) {
  const uploads = useUploadManager();
  return <UploadsContext.Provider value={uploads}>{children}</UploadsContext.Provider>;
}

export function useUploads(): UploadManagerApi {
  const uploads = useContext(UploadsContext);
  if (!uploads) throw new Error("useUploads must be used within UploadManagerProvider");
  return uploads;
}
