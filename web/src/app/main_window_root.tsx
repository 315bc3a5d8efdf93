// The main window with its app-wide providers, outermost first: toasts, downloads, the updater.
import { AppUpdaterProvider, DownloadsProvider, ToastProvider } from "../ui";
import { UPLOAD_FLOW_HARNESS, UploadFlowHarness } from "../galleries";
import { App } from "./App";

export function MainWindowRoot() {
  return (
    <ToastProvider>
      <DownloadsProvider>
        <AppUpdaterProvider>
          <App />
          {UPLOAD_FLOW_HARNESS ? <UploadFlowHarness /> : null}
        </AppUpdaterProvider>
      </DownloadsProvider>
    </ToastProvider>
  );
}
