// The editor once its document is ready: title bar with the save badge and Close, toolbar,
// the spreads, and the busy overlay. Saving, the keyboard and focus requests are wired here.
import { useCallback, useEffect, useMemo, useState, type ReactNode } from "react";
import {
  currentWindow,
  getAlbumStyle,
  listAlbumPhotos,
  resolveFocusSpreadId,
  type AlbumFocusTarget,
  type AlbumStyle,
} from "../../../lib";
import { Button, DragRegion, GuidedTour, WindowControls } from "../../../ui";
import { useAlbumProofing } from "../../data";
import { flushAllEditorActions, recordEditorAction, useAlbumEditorDocument } from "../../editor";
import { EditorInspector } from "../../inspector";
import { countProtectedSpreads } from "../../layout";
import { isCoverSpread, type AlbumDocument, type AlbumPhoto } from "../../model";
import {
  AlbumHistoryDialog,
  modKeyLabel,
  PageBudgetReportDialog,
  regenerateAlbum,
  RegenerateAlbumDialog,
  runAutoLayout,
  useAutosave,
  useAiQualityRefinement,
  usePageBudgetReport,
  type RegenerateMode,
} from "../../session";
import { useToast } from "../../../ui";
import { useEditorShortcuts } from "../hooks/use_editor_shortcuts";
import { useEditorTour } from "../hooks/use_editor_tour";
import { useFocusRequests } from "../hooks/use_focus_requests";
import { buildAlbumEditorTour } from "../lib/editor_tour";
import type { CanvasView } from "../lib/shortcuts";
import { albumTitleLine } from "../lib/title_line";
import { AlbumMusicPlayer, AlbumShareMenu, type MusicPickerSlot } from "../../share";
import { PhotoDragPicture, usePhotoDrag } from "../../tray";
import { FlipbookScreen } from "../../viewer";
import { BusyOverlay } from "./busy_overlay";
import { EditorExportControl } from "./editor_export_control";
import { EditorToolbar } from "./editor_toolbar";
import { KeyboardShortcutsSheet } from "./keyboard_shortcuts_sheet";
import { SaveBadge } from "./save_badge";
import { ApprovalBadge, ClientFeedbackPanel, FeedbackButton } from "../../feedback";
import { SpreadsView } from "./spreads_view";

/** The music picker of the flip view, which the window's host passes in. */
export interface EditorSlots {
  renderMusicPicker?: (slot: MusicPickerSlot) => ReactNode;
}

export interface AlbumEditorScreenProps extends EditorSlots {
  initialDoc: AlbumDocument;
  initialCanvasView?: string;
  historyId?: string | null;
  initialFocus?: AlbumFocusTarget | null;
}

const noPicker = () => null;

const isView = (value: unknown): value is CanvasView =>
  value === "overview" || value === "edit" || value === "flip";

export function AlbumEditorScreen(props: AlbumEditorScreenProps) {
  const editor = useAlbumEditorDocument(props.initialDoc);
  const { doc } = editor;
  const [view, setView] = useState<CanvasView>(
    isView(props.initialCanvasView) ? props.initialCanvasView : "edit",
  );
  const [busyText, setBusyText] = useState<string | null>(null);
  const [sheetOpen, setSheetOpen] = useState(false);
  const [feedbackOpen, setFeedbackOpen] = useState(false);
  const [dialog, setDialog] = useState<"regenerate" | "history" | null>(null);
  const { showToast } = useToast();
  const [closing, setClosing] = useState(false);
  const [styleProfile, setStyleProfile] = useState<AlbumStyle | null>(null);
  const busy = busyText !== null;
  const autosave = useAutosave({ doc, busy, historyId: props.historyId });
  const proofing = useAlbumProofing(doc.bookingId, doc.albumId, doc.spreads);
  const photoDrag = usePhotoDrag(editor);
  const mod = useMemo(() => modKeyLabel(), []);
  useAiQualityRefinement({ editor, busy, historyId: props.historyId, mod, toast: showToast });
  const tour = useEditorTour(busy);
  const tourDef = useMemo(() => buildAlbumEditorTour(mod), [mod]);
  const startTour = () => {
    setSheetOpen(false);
    setFeedbackOpen(false);
    setView("edit");
    tour.start();
  };
  const budgetReport = usePageBudgetReport({
    doc,
    freshGenerationAt: editor.freshGenerationAt,
    busy,
    tourSettled: tour.settled,
  });

  // Side loads: the library's edited photos and the studio's learned style. The editor works
  // without either.
  useEffect(() => {
    if (!doc.albumId) return;
    listAlbumPhotos(doc.bookingId, doc.albumId, "edited").then(
      ({ photos }) =>
        editor.addLibraryPhotos(
          photos.filter((photo) => photo.storage_key) as unknown as AlbumPhoto[],
        ),
      () => undefined,
    );
    getAlbumStyle(doc.bookingId).then(
      (style) => {
        setStyleProfile(style);
        if (style.ready) {
          editor.applyRankerStyle({
            weights: style.weights,
            templateAffinity: style.template_affinity,
          });
        }
      },
      () => undefined,
    );
    // Once per window: the document hook keeps the photos in every later state.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  const applyFocus = useCallback(
    (target: AlbumFocusTarget) => {
      setView("edit");
      const spreadId = resolveFocusSpreadId(editor.doc.spreads, target);
      if (spreadId) editor.focusSpread(spreadId);
      if (target.openFeedback) setFeedbackOpen(true);
      void proofing.refresh();
    },
    [editor, proofing],
  );
  useEffect(() => {
    if (props.initialFocus && props.initialFocus.albumId === doc.albumId) {
      applyFocus(props.initialFocus);
    }
    // Applied once, when the window opens on it.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
  useFocusRequests(doc.albumId, applyFocus);

  useEffect(() => () => flushAllEditorActions(), []);

  const regenerate = async (mode: RegenerateMode) => {
    setBusyText("Regenerating album layout…");
    try {
      await regenerateAlbum(editor.doc, mode, {
        runAutoLayout: (current, request) =>
          runAutoLayout(current, { request, analysisMode: "layout-only" }),
        loadKeepingHistory: (next) => editor.replaceDocument(next, { keepHistory: true }),
        toast: showToast,
        recordAction: (action) =>
          recordEditorAction(editor.doc.bookingId, editor.doc.albumId, action),
        mod,
      });
    } finally {
      setBusyText(null);
    }
  };

  const restoreVersion = async (next: AlbumDocument) => {
    editor.replaceDocument(next, { keepHistory: true });
    await autosave.saveDraft(next);
  };

  useEditorShortcuts({
    editor,
    view,
    paused: busy || sheetOpen || dialog !== null || budgetReport.report !== null,
    apple: mod === "⌘",
    onSave: autosave.saveNow,
    onShortcutsSheet: () => setSheetOpen(true),
  });

  const close = async () => {
    if (closing) return;
    setClosing(true);
    editor.flushCycleSession();
    flushAllEditorActions();
    await autosave.saveBeforeClose();
    await currentWindow()
      .close()
      .catch(() => setClosing(false));
  };

  const active = editor.activeSpread;
  return (
    <div
      className="flex h-full flex-col bg-nobra-bg text-nobra-fg"
      data-testid="album-editor-window"
      data-tour-settled={tour.settled || undefined}
      data-report-settled={budgetReport.settled || undefined}
    >
      <DragRegion className="nobra-desktop-titlebar relative flex h-[52px] shrink-0 items-center gap-3 border-b border-nobra-border pr-3 pl-[78px] select-none">
        <WindowControls className="absolute top-1/2 left-3 -translate-y-1/2" />
        <div className="min-w-0">
          <div className="flex items-center gap-2">
            <h1 className="truncate font-clash text-[14px] font-semibold">
              {doc.title || "Album"}
            </h1>
            <ApprovalBadge proofing={proofing} />
            <SaveBadge status={autosave.status} error={autosave.error} onRetry={autosave.saveNow} />
          </div>
          <p className="truncate text-[11px] text-nobra-gray-400" data-testid="album-title-line">
            {albumTitleLine(doc)}
          </p>
        </div>
        <div data-no-drag="" className="ml-auto">
          <Button variant="secondary" size="sm" onClick={() => void close()} disabled={closing}>
            {closing ? "Saving…" : "Close"}
          </Button>
        </div>
      </DragRegion>
      <EditorToolbar
        view={view}
        onView={setView}
        mod={mod}
        busy={busy}
        hasSpreads={doc.spreads.length > 0}
        hasActiveSpread={!!active}
        activeIsCover={!!active && isCoverSpread(active)}
        spreadCount={doc.spreads.length}
        canUndo={editor.canUndo}
        canRedo={editor.canRedo}
        onUndo={editor.undo}
        onRedo={editor.redo}
        onAdd={() => editor.addSpread(active?.id ?? null)}
        onDuplicate={() => active && editor.duplicateSpread(active.id)}
        onDelete={() => active && editor.deleteSpread(active.id)}
        onRelayout={() => active && editor.cycleSpreadLayout(active.id, 1)}
        onRegenerate={() => setDialog("regenerate")}
        onHistory={() => setDialog("history")}
        onShortcuts={() => setSheetOpen(true)}
        onGuide={startTour}
        onSave={autosave.saveNow}
        feedbackControl={
          <FeedbackButton
            open={feedbackOpen}
            openCount={proofing.openCount}
            onToggle={() => {
              setFeedbackOpen((open) => !open);
              setView("edit");
            }}
          />
        }
        shareControl={<AlbumShareMenu doc={doc} disabled={busy} />}
        exportButton={
          <EditorExportControl
            doc={doc}
            disabled={busy || !doc.spreads.length}
            saveDraft={() => autosave.saveDraft(editor.doc)}
            onBusyText={setBusyText}
          />
        }
      />
      <div className="relative min-h-0 flex-1">
        {view === "flip" ? (
          <FlipbookScreen
            editor={editor}
            onExit={() => setView("edit")}
            shareControl={<AlbumShareMenu doc={doc} disabled={busy} />}
            musicControl={
              <AlbumMusicPlayer editor={doc} renderPicker={props.renderMusicPicker ?? noPicker} />
            }
          />
        ) : (
          <SpreadsView
            editor={editor}
            view={view}
            openCommentsBySpread={proofing.openCountBySpreadId}
            photoDrag={photoDrag}
            onEditSpread={(spreadId) => {
              editor.focusSpread(spreadId);
              setView("edit");
            }}
            rightPanel={
              feedbackOpen ? (
                <ClientFeedbackPanel
                  editor={editor}
                  proofing={proofing}
                  mod={mod}
                  onClose={() => setFeedbackOpen(false)}
                />
              ) : (
                <EditorInspector editor={editor} styleProfile={styleProfile} />
              )
            }
          />
        )}
        {busyText && <BusyOverlay text={busyText} />}
      </div>
      <PhotoDragPicture
        photoIds={photoDrag.dragPhotoIds}
        point={photoDrag.dragPoint}
        photoById={editor.photoById}
      />
      {sheetOpen && (
        <KeyboardShortcutsSheet
          apple={mod === "⌘"}
          onClose={() => setSheetOpen(false)}
          onReplayGuide={startTour}
        />
      )}
      {dialog === "regenerate" && (
        <RegenerateAlbumDialog
          counts={countProtectedSpreads(doc)}
          spreadCount={doc.spreads.length}
          mod={mod}
          onRun={regenerate}
          onClose={() => setDialog(null)}
        />
      )}
      {budgetReport.report && (
        <PageBudgetReportDialog
          report={budgetReport.report}
          onGoToSpread={(spreadId) => {
            editor.focusSpread(spreadId);
            setView("edit");
          }}
          onShowUnused={() => editor.setTrayFilter("unused")}
          onClose={budgetReport.dismiss}
        />
      )}
      {dialog === "history" && (
        <AlbumHistoryDialog
          doc={doc}
          mod={mod}
          onRestored={restoreVersion}
          onClose={() => setDialog(null)}
        />
      )}
      <GuidedTour tour={tourDef} open={tour.open} onClose={tour.close} />
    </div>
  );
}
