// The main window with its app-wide providers, outermost first: toasts, downloads, the updater.
import { AppUpdaterProvider, DownloadsProvider, ToastProvider } from "../ui";
import { App } from "./App";

export function MainWindowRoot() {
  return (
    <ToastProvider>
      <DownloadsProvider>
        <AppUpdaterProvider>
          <App />
        </AppUpdaterProvider>
      </DownloadsProvider>
    </ToastProvider>
  );
}
