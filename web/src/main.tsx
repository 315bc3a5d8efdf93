import { createRoot } from "react-dom/client";
import "./index.css";
import { App } from "./app/App";
import { AppUpdaterProvider, DownloadsProvider, ToastProvider } from "./ui";

// No StrictMode: its double mount would spend single-use sign-in codes twice.
const container = document.getElementById("root");
if (container) {
  createRoot(container).render(
    <ToastProvider>
      <DownloadsProvider>
        <AppUpdaterProvider>
          <App />
        </AppUpdaterProvider>
      </DownloadsProvider>
    </ToastProvider>,
  );
}
