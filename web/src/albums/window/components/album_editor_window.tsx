// The album editor window's root: reads its session, builds or loads the document, then shows
// the editor. A missing session or a failed first layout leaves a message and Close.
import { useEffect, useState, type ReactNode } from "react";
import {
  currentWindow,
  listAlbumPhotos,
  log,
  saveEditedAlbumDocument,
  setAlbumHistoryUser,
  waitForAlbumEditorSession,
  type AlbumEditorSession,
  type AlbumDocument as StoredDocument,
} from "../../../lib";
import { Button, Spinner, WindowTitleBar } from "../../../ui";
import { loadAlbumImageCacheIndex } from "../../data";
import type { AlbumDocument } from "../../model";
import { runAutoLayout } from "../../session";
import { needsServicePhotos, openingDocument, openingPhotos } from "../lib/open_document";
import { AlbumEditorScreen, type EditorSlots } from "./album_editor_screen";

export const SESSION_NOT_FOUND =
  "Editor session not found — try generating again from the Designer tab";

type Phase =
  | { kind: "loading"; message: string | null }
  | { kind: "failed"; message: string }
  | { kind: "ready"; doc: AlbumDocument; session: AlbumEditorSession };

async function openSession(sessionId: string, say: (message: string) => void): Promise<Phase> {
  const session = await waitForAlbumEditorSession(sessionId, 20, 100);
  if (!session) return { kind: "failed", message: SESSION_NOT_FOUND };
  if (session.userId) setAlbumHistoryUser(session.userId);
  void loadAlbumImageCacheIndex(session.bookingId).catch(() => undefined);
  if (!session.albumId) {
    log.warn(
      "album",
      "editor session has no albumId — saved before the multi-album migration; save/publish/quality-poll calls will fail until regenerated.",
    );
  }
  const servicePhotos =
    needsServicePhotos(session) && session.albumId
      ? (await listAlbumPhotos(session.bookingId, session.albumId, session.setup.fileType)).photos
      : null;
  const opened = openingDocument(session, openingPhotos(session, servicePhotos));
  let doc = opened.doc;
  if (opened.needsLayout) {
    say("Generating layout…");
    doc = await runAutoLayout(doc, { onMessage: say });
  }
  await saveEditedAlbumDocument(doc as unknown as StoredDocument);
  return { kind: "ready", doc, session };
}

function Centred({ children }: { children: ReactNode }) {
  return (
    <div
      className="flex h-full flex-col bg-nobra-bg text-nobra-fg"
      data-testid="album-editor-window"
    >
      <WindowTitleBar title="Album editor" />
      <div className="flex min-h-0 flex-1 flex-col items-center justify-center gap-4 p-8 text-center">
        {children}
      </div>
    </div>
  );
}

export function AlbumEditorWindow({ sessionId, ...slots }: { sessionId: string } & EditorSlots) {
  const [phase, setPhase] = useState<Phase>({ kind: "loading", message: null });

  useEffect(() => {
    let alive = true;
    const say = (message: string) => {
      if (alive) setPhase({ kind: "loading", message });
    };
    openSession(sessionId, say).then(
      (next) => alive && setPhase(next),
      (error: unknown) =>
        alive &&
        setPhase({
          kind: "failed",
          message: (error instanceof Error && error.message) || "Failed to load editor",
        }),
    );
    return () => {
      alive = false;
    };
  }, [sessionId]);

  if (phase.kind === "loading") {
    return (
      <Centred>
        <Spinner className="h-5 w-5" />
        <p className="text-[13px]" role="status">
          {phase.message ?? "Loading editor…"}
        </p>
      </Centred>
    );
  }
  if (phase.kind === "failed") {
    return (
      <Centred>
        <p className="max-w-md text-[13px]" role="alert">
          {phase.message}
        </p>
        <Button variant="secondary" onClick={() => void currentWindow().close()}>
          Close
        </Button>
      </Centred>
    );
  }
  return (
    <AlbumEditorScreen
      initialDoc={phase.doc}
      initialCanvasView={phase.session.initialCanvasView}
      historyId={phase.session.historyId}
      initialFocus={phase.session.focusTarget}
      {...slots}
    />
  );
}
