// Every window loads this page; the hash, read once at start, picks the window's root. Every
// window has toasts and downloads; only the main window checks for updates.
import { Suspense, lazy } from "react";
import { createRoot } from "react-dom/client";
import { AppUpdaterProvider, DownloadsProvider, ToastProvider } from "../../ui";
import { App } from "../App";
import { windowRoute, type WindowRoute } from "../lib";
import { installContextMenuBlocker } from "./context_menu";
import { trackWindowActive } from "./window_active";

// The cover editor is read only by the window that shows it.
const CoverEditorWindow = lazy(() =>
  import("../../galleries").then((galleries) => ({ default: galleries.CoverEditorWindow })),
);
const AlbumEditorWindow = lazy(() => import("./album_editor_root"));

function RouteRoot({ route }: { route: WindowRoute }) {
  switch (route.root) {
    case "cover-editor":
      return (
        <Suspense fallback={<div className="h-full bg-nobra-bg" />}>
          <CoverEditorWindow {...route.params} />
        </Suspense>
      );
    case "album-editor":
      return (
        <Suspense fallback={<div className="h-full bg-nobra-bg" />}>
          <AlbumEditorWindow {...route.params} />
        </Suspense>
      );
    case "main":
      return (
        <AppUpdaterProvider>
          <App />
        </AppUpdaterProvider>
      );
  }
}

export function WindowRoot({ route }: { route: WindowRoute }) {
  return (
    <ToastProvider>
      <DownloadsProvider>
        <RouteRoot route={route} />
      </DownloadsProvider>
    </ToastProvider>
  );
}

/** The page's start: the document handlers first, then the root the address asks for. */
export function startPage(container: HTMLElement): void {
  installContextMenuBlocker();
  void trackWindowActive();
  const route = windowRoute(window.location.hash);
  // No StrictMode: its double mount would spend single-use sign-in codes twice.
  createRoot(container).render(<WindowRoot route={route} />);
}
