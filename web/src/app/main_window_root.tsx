// The main window with its app-wide providers, outermost first: toasts, downloads, the updater.
import { AppUpdaterProvider, DownloadsProvider, ToastProvider } from "../ui";
import { UPLOAD_TEST_HOOKS, UploadTestHook } from "../upload";
import { App } from "./App";

export function MainWindowRoot() {
  return (
    <ToastProvider>
      <DownloadsProvider>
        <AppUpdaterProvider>
          <App />
          {UPLOAD_TEST_HOOKS ? <UploadTestHook /> : null}
        </AppUpdaterProvider>
      </DownloadsProvider>
    </ToastProvider>
  );
}
