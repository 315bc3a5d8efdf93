// Test builds only: the window's upload manager reachable from WebDriver scripts as
// window.__nobraUploads, so end-to-end tests can start uploads and read their state.
import { useEffect } from "react";
import type { UploadManagerApi } from "../hooks/use_upload_manager";
import { useUploads } from "./upload_manager_provider";

declare global {
  interface Window {
    __nobraUploads?: UploadManagerApi;
  }
}

// Outside Vite (the Node benches) there is no import.meta.env.
export const UPLOAD_TEST_HOOKS = import.meta.env?.VITE_TEST_HOOKS === "1";

export function UploadTestHook() {
  const uploads = useUploads();
  useEffect(() => {
    window.__nobraUploads = uploads;
  }, [uploads]);
  return null;
}
