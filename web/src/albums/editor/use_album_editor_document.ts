// The one owner of the album being edited: the document, undo and redo, the selection, and
// every editing operation the editor's views call. Views only read what it returns.
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import {
  bookGap,
  bookSpacingIn,
  clamp,
  isCoverSpread,
  MAX_SPINE_WIDTH_IN,
  newSpreadId,
  photoIndex,
  type AlbumDocument,
  type Adjustments,
  type AlbumPhoto,
  type CropAspectId,
  type FrameCrop,
  type PageSide,
  type Rect,
  type SpreadFrame,
} from "../model";
import {
  RANKER_VERSION,
  breakSpreadAt,
  currentLayoutStyle,
  documentPageAspect,
  fillPageWithBestTemplate,
  photoImportance,
  setLayoutStyle,
  spreadLayoutKey,
  spreadPhotoIds,
  suggestForPhotos,
  type LayoutStyle,
  type LayoutSuggestion,
} from "../layout";
import { recordEditorAction } from "./action_queue";
import {
  editorActionPhotoContext,
  layoutChoiceTelemetry,
  spreadLayoutText,
  type EditorAction,
} from "./actions";
import {
  activeSpreadOf,
  focusOn,
  focusSpreadIn,
  initialEditorState,
  photoAssignmentTarget,
  repairSelection,
  trayPhotos as trayPhotosFor,
  withActiveSpread,
  type EditorSelection,
  type EditorState,
  type InspectorTab,
  type TrayFilter,
} from "./editor_state";
import { beginGesture, emptyHistory, endGesture, recordStep, redoStep, undoStep } from "./history";
import { normalizeAlbumDocument, settleDocument } from "./normalize";
import * as ops from "./operations";

export const CYCLE_SESSION_MS = 2500;
export const TELEMETRY_THROTTLE_MS = 3000;

export interface AlbumEditorOptions {
  /** Where edit records go; the window's queue unless a test gives its own. */
  recordAction?: (bookingId: string, albumId: string, action: EditorAction) => void;
  now?: () => number;
}

interface CycleSession {
  spreadId: string;
  steps: number;
  before: string;
  timer: ReturnType<typeof setTimeout>;
}

const round2 = (value: number) => Math.round(value * 100) / 100;

export function useAlbumEditorDocument(
  initialDoc: AlbumDocument,
  options: AlbumEditorOptions = {},
) {
  const record = options.recordAction ?? recordEditorAction;
  const now = options.now ?? Date.now;
  const [state, setState] = useState<EditorState>(() =>
    initialEditorState(
      normalizeAlbumDocument(settleDocument(initialDoc)),
      now(),
      !!initialDoc.aiBaselinePending,
    ),
  );
  const [rankerStyleVersion, setRankerStyleVersion] = useState(0);
  // Operations read the newest state synchronously (an operation may depend on the one before
  // it in the same event), so the state lives in a ref mirrored into React state.
  const current = useRef(state);
  const lastSent = useRef(new Map<string, number>());
  const cycle = useRef<CycleSession | null>(null);
  const recordRef = useRef(record);
  recordRef.current = record;

  const apply = useCallback((next: EditorState) => {
    current.current = next;
    setState(next);
  }, []);

  const send = useCallback((action: EditorAction, throttleKey?: string) => {
    const { doc } = current.current;
    if (throttleKey) {
      const at = now();
      const last = lastSent.current.get(throttleKey);
      if (last !== undefined && at - last < TELEMETRY_THROTTLE_MS) return;
      lastSent.current.set(throttleKey, at);
    }
    recordRef.current(doc.bookingId, doc.albumId, action);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  const context = useCallback((photoId: string | null | undefined) => {
    const { doc } = current.current;
    const photo = photoId ? photoIndex(doc.photos).get(photoId) : undefined;
    return editorActionPhotoContext(photo, doc.style || undefined);
  }, []);

  const styleField = () => {
    const style = current.current.doc.style;
    return style ? { wedding_style: style } : {};
  };
  const spreadIndex = (spreadId: string) => {
    const index = current.current.doc.spreads.findIndex((spread) => spread.id === spreadId);
    return index >= 0 ? { spread_index: index } : {};
  };

  /** Applies a change as one undo step; returns whether the document changed. */
  const commit = useCallback(
    (change: (doc: AlbumDocument) => AlbumDocument | null | undefined) => {
      const before = current.current;
      const changed = change(before.doc);
      if (!changed || changed === before.doc) return false;
      apply(
        repairSelection({
          ...before,
          doc: settleDocument(changed),
          history: recordStep(before.history, before.doc),
        }),
      );
      return true;
    },
    [apply],
  );

  /** A change in the middle of a gesture: no undo step until the gesture ends. */
  const commitLive = useCallback(
    (change: (doc: AlbumDocument) => AlbumDocument) => {
      const before = current.current;
      const changed = change(before.doc);
      if (changed === before.doc) return;
      apply(repairSelection({ ...before, doc: changed }));
    },
    [apply],
  );

  const replaceDocument = useCallback(
    (doc: AlbumDocument, { keepHistory = false }: { keepHistory?: boolean } = {}) => {
      const before = current.current;
      const history = keepHistory
        ? { ...recordStep(before.history, before.doc), gestureStart: null }
        : emptyHistory();
      const next = normalizeAlbumDocument(settleDocument(doc));
      apply(
        focusOn(
          {
            ...before,
            doc: next,
            history,
            freshGenerationAt: doc.aiBaselinePending ? now() : before.freshGenerationAt,
          },
          next.spreads[0] ?? null,
        ),
      );
    },
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [apply],
  );

  const undo = useCallback(() => {
    const before = current.current;
    const step = undoStep(before.history, before.doc);
    if (step) apply(repairSelection({ ...before, ...step }));
  }, [apply]);

  const redo = useCallback(() => {
    const before = current.current;
    const step = redoStep(before.history, before.doc);
    if (step) apply(repairSelection({ ...before, ...step }));
  }, [apply]);

  const beginCropGesture = useCallback(() => {
    const before = current.current;
    const history = beginGesture(before.history, before.doc);
    if (history !== before.history) apply({ ...before, history });
  }, [apply]);

  /** Ends a running gesture as one undo step; returns whether one was running. */
  const finishGesture = useCallback(() => {
    const before = current.current;
    if (!before.history.gestureStart) return false;
    apply({ ...before, history: endGesture(before.history) });
    return true;
  }, [apply]);

  const endCropGesture = useCallback(() => {
    if (!finishGesture()) return;
    const selection = current.current.selection;
    if (selection?.type !== "frame") return;
    const frame = ops
      .findSpread(current.current.doc, selection.spreadId)
      ?.frames.find((entry) => entry.id === selection.frameId);
    if (frame?.photoId) {
      send({
        action_type: "adjust_crop",
        ...spreadIndex(selection.spreadId),
        ...context(frame.photoId),
      });
    }
  }, [finishGesture, send, context]);

  /** Drops a running gesture's live changes: the document goes back to where it began. */
  const cancelCropGesture = useCallback(() => {
    const before = current.current;
    const start = before.history.gestureStart;
    if (!start) return;
    apply(
      repairSelection({
        ...before,
        doc: start,
        history: { ...before.history, gestureStart: null },
      }),
    );
  }, [apply]);

  const endGeometryGesture = useCallback(
    (
      divider?: {
        spreadId: string;
        axis: string;
        pageSide: string;
        pageLayout: string;
        delta: number;
        beforeSlots: string[];
        afterSlots: string[];
        snapped: boolean;
      } | null,
    ) => {
      if (!finishGesture() || !divider || Math.abs(divider.delta) <= 0.002) return;
      const spread = ops.findSpread(current.current.doc, divider.spreadId);
      send({
        action_type: "adjust_divider",
        ...spreadIndex(divider.spreadId),
        ...(spread ? { to_layout: spreadLayoutText(spread) } : {}),
        ...styleField(),
        meta: {
          axis: divider.axis,
          page_side: divider.pageSide,
          page_layout: divider.pageLayout,
          delta: divider.delta,
          before_slots: divider.beforeSlots,
          after_slots: divider.afterSlots,
          snapped: divider.snapped,
        },
      });
    },

    [finishGesture, send],
  );

  // A gesture the pointer never finishes (cancelled, capture lost, window left, editor closed)
  // still ends, so that the next undo does not reach back past it.
  useEffect(() => {
    const end = () => finishGesture();
    window.addEventListener("pointercancel", end, true);
    window.addEventListener("lostpointercapture", end, true);
    window.addEventListener("blur", end);
    return () => {
      window.removeEventListener("pointercancel", end, true);
      window.removeEventListener("lostpointercapture", end, true);
      window.removeEventListener("blur", end);
      end();
    };
  }, [finishGesture]);

  const chooseLayoutRecord = (
    spreadId: string,
    fromLayout: string,
    suggestion: LayoutSuggestion,
    photoIds: readonly string[],
    source: string,
    extra: Record<string, unknown> = {},
  ) => {
    const { doc } = current.current;
    const spread = ops.findSpread(doc, spreadId);
    send({
      action_type: "choose_layout",
      ...spreadIndex(spreadId),
      from_layout: fromLayout,
      to_layout: spread
        ? spreadLayoutText(spread)
        : `${suggestion.leftLayout}|${suggestion.rightLayout}`,
      ...styleField(),
      meta: layoutChoiceTelemetry(doc, suggestion.key, photoIds, source, extra),
    });
  };

  const flushCycleSession = useCallback(() => {
    const session = cycle.current;
    if (!session) return;
    clearTimeout(session.timer);
    cycle.current = null;
    const spread = ops.findSpread(current.current.doc, session.spreadId);
    if (!spread) return;
    const photoIds = spreadPhotoIds(spread);
    const key = spreadLayoutKey(spread);
    const suggestion = suggestForPhotos(current.current.doc, photoIds).find(
      (entry) => entry.key === key,
    );
    send({
      action_type: "choose_layout",
      ...spreadIndex(session.spreadId),
      from_layout: session.before,
      to_layout: spreadLayoutText(spread),
      ...styleField(),
      meta: layoutChoiceTelemetry(current.current.doc, suggestion?.key ?? key, photoIds, "cycle", {
        cycled_steps: session.steps,
      }),
    });
  }, [send]);

  useEffect(() => flushCycleSession, [flushCycleSession]);

  const cycleSpreadLayout = useCallback(
    (spreadId: string, direction: 1 | -1) => {
      const spread = ops.findSpread(current.current.doc, spreadId);
      if (!spread || isCoverSpread(spread)) return null;
      const step = ops.cycledSuggestion(current.current.doc, spread, direction);
      if (!step) return null;
      if (cycle.current && cycle.current.spreadId !== spreadId) flushCycleSession();
      const before = spreadLayoutText(spread);
      commit((doc) => ops.applySuggestion(doc, spreadId, step.suggestion));
      const session = cycle.current ?? { spreadId, steps: 0, before, timer: 0 as never };
      clearTimeout(session.timer);
      cycle.current = {
        ...session,
        steps: session.steps + 1,
        timer: setTimeout(flushCycleSession, CYCLE_SESSION_MS),
      };
      return { index: step.index, total: step.total };
    },
    [commit, flushCycleSession],
  );

  const applySpreadVariant = useCallback(
    (spreadId: string, suggestion: LayoutSuggestion, source = "picker") => {
      const spread = ops.findSpread(current.current.doc, spreadId);
      if (!spread || isCoverSpread(spread)) return;
      const before = spreadLayoutText(spread);
      if (!commit((doc) => ops.applySuggestion(doc, spreadId, suggestion))) return;
      if (source !== "cycle") {
        chooseLayoutRecord(
          spreadId,
          before,
          suggestion,
          [...suggestion.left, ...suggestion.right],
          source,
        );
      }
    },
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [commit],
  );

  const relayoutSpread = useCallback(
    (spreadId: string) => {
      const spread = ops.findSpread(current.current.doc, spreadId);
      if (!spread || isCoverSpread(spread)) return;
      const [best] = suggestForPhotos(current.current.doc, spreadPhotoIds(spread));
      if (best) applySpreadVariant(spreadId, best, "relayout");
    },
    [applySpreadVariant],
  );

  const setFramePhoto = useCallback(
    (spreadId: string, frameId: string, photoId: string | null) => {
      const spread = ops.findSpread(current.current.doc, spreadId);
      const frame = spread?.frames.find((entry) => entry.id === frameId);
      if (!spread || !frame) return;
      if (!commit((doc) => ops.setFramePhoto(doc, spreadId, frameId, photoId))) return;
      const type = !photoId ? "remove_photo" : isCoverSpread(spread) ? "swap_cover" : "add_photo";
      send({ action_type: type, ...spreadIndex(spreadId), ...context(photoId ?? frame.photoId) });
    },

    [commit, send, context],
  );

  const addPhotosToSpread = useCallback(
    (spreadId: string, photoIds: readonly string[]) => {
      const spread = ops.findSpread(current.current.doc, spreadId);
      const result = ops.addPhotosToSpread(current.current.doc, spreadId, photoIds);
      if (!result.ok || !spread) return result;
      commit(() => result.doc);
      if (result.suggestion) {
        chooseLayoutRecord(
          spreadId,
          spreadLayoutText(spread),
          result.suggestion,
          result.photoIds,
          "drop",
          {
            added_count: photoIds.length,
          },
        );
      } else {
        send({ action_type: "move_photo", ...spreadIndex(spreadId), ...context(photoIds[0]) });
      }
      return result;
    },
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [commit, send, context],
  );

  const createSpreadFromPhotos = useCallback(
    (photoIds: readonly string[], afterSpreadId: string | null = null) => {
      const created = ops.createSpreadFromPhotos(current.current.doc, photoIds, afterSpreadId);
      if (!created) return null;
      commit(() => created.doc);
      apply(
        focusOn(current.current, ops.findSpread(current.current.doc, created.spread.id) ?? null),
      );
      const { doc } = current.current;
      send({
        action_type: "create_spread",
        to_layout: spreadLayoutText(created.spread),
        ...styleField(),
        meta: layoutChoiceTelemetry(doc, created.suggestion.key, photoIds, "create", {
          inserted_after: afterSpreadId ? 1 : 0,
        }),
      });
      return created.spread.id;
    },

    [commit, apply, send],
  );

  const breakSpread = useCallback(
    (spreadId: string, index: number) => {
      const broken = breakSpreadAt(current.current.doc, spreadId, index, newSpreadId());
      if (!broken) return false;
      const position = spreadIndex(spreadId);
      commit(() => broken.doc);
      apply(
        focusOn(current.current, ops.findSpread(current.current.doc, broken.newSpreadId) ?? null),
      );
      send({
        action_type: "create_spread",
        ...position,
        ...styleField(),
        meta: { source: "break", break_index: index },
      });
      return true;
    },

    [commit, apply, send],
  );

  const removePhotoAndRelayout = useCallback(
    (spreadId: string, photoId: string) => {
      const spread = ops.findSpread(current.current.doc, spreadId);
      const result = ops.removePhotoAndRelayout(current.current.doc, spreadId, photoId);
      if (!spread || !result) return;
      const photo = photoIndex(current.current.doc.photos).get(photoId);
      commit(() => result.doc);
      const after = ops.findSpread(current.current.doc, spreadId);
      send({
        action_type: "remove_and_reflow",
        ...spreadIndex(spreadId),
        from_layout: spreadLayoutText(spread),
        ...(result.suggestion && after ? { to_layout: spreadLayoutText(after) } : {}),
        ...context(photoId),
        meta: {
          remaining_count: result.remaining.length,
          importance: round2(photoImportance(photo ?? { photo_id: photoId })),
          ranker_version: RANKER_VERSION,
        },
      });
    },

    [commit, send, context],
  );

  const setAlbumSpacing = useCallback(
    (inches: number) => {
      const before = current.current.doc;
      const next = ops.setAlbumSpacing(before, inches);
      if (!next || !commit(() => next)) return;
      send({
        action_type: "set_spacing",
        ...styleField(),
        meta: {
          from_spacing: before.spacing ?? bookGap({}),
          to_spacing: next.spacing,
          to_spacing_in: next.spacingIn,
          spread_count: next.spreads.length,
        },
      });
    },

    [commit, send],
  );

  const setSpineGap = useCallback(
    (inches: number) => {
      const before = current.current.doc;
      const next = ops.setSpineGap(before, inches);
      if (!next || !commit(() => next)) return;
      send({
        action_type: "set_spine_gap",
        ...styleField(),
        meta: {
          from_spine_gap_in: before.spineGapIn ?? 0,
          to_spine_gap_in: next.spineGapIn ?? 0,
          spread_count: next.spreads.length,
        },
      });
    },

    [commit, send],
  );

  const setSpreadOrder = useCallback(
    (ids: readonly string[]) => {
      const result = ops.setSpreadOrder(current.current.doc, ids);
      if (!result || !commit(() => result.doc)) return;
      send({ action_type: "reorder_spread", spread_index: result.firstChanged, ...styleField() });
    },

    [commit, send],
  );

  const setSpreadLayout = useCallback(
    (spreadId: string, layout: string) => {
      const before = ops.findSpread(current.current.doc, spreadId);
      if (!before || !commit((doc) => ops.setSpreadLayout(doc, spreadId, layout))) return;
      send({
        action_type: "swap_layout",
        ...spreadIndex(spreadId),
        from_layout: spreadLayoutText(before),
        to_layout: layout,
        ...styleField(),
      });
    },
    [commit, send],
  );

  const reorderSpreads = useCallback(
    (from: number, to: number) => {
      if (!commit((doc) => ops.reorderSpreads(doc, from, to))) return;
      send({ action_type: "reorder_spread", spread_index: from, ...styleField() });
    },
    [commit, send],
  );

  const addLayerToFrame = useCallback(
    (spreadId: string, frameId: string, photoId: string) => {
      if (!commit((doc) => ops.addLayerToFrame(doc, spreadId, frameId, photoId))) return;
      send({ action_type: "add_photo", ...spreadIndex(spreadId), ...context(photoId) });
    },
    [commit, send, context],
  );

  const updateFrame = useCallback(
    (spreadId: string, frameId: string, fields: Partial<SpreadFrame>) =>
      commit((doc) => ops.mapFrame(doc, spreadId, frameId, (frame) => ({ ...frame, ...fields }))),
    [commit],
  );
  const updateFrameCrop = useCallback(
    (spreadId: string, frameId: string, crop: Partial<FrameCrop>) =>
      commit((doc) =>
        ops.mapFrame(doc, spreadId, frameId, (frame) => ops.changeFrameCrop(frame, crop)),
      ),
    [commit],
  );
  const updateFrameCropLive = useCallback(
    (spreadId: string, frameId: string, crop: Partial<FrameCrop>) =>
      commitLive((doc) =>
        ops.mapFrame(doc, spreadId, frameId, (frame) => ops.changeFrameCrop(frame, crop)),
      ),
    [commitLive],
  );

  const frameContext = (spreadId: string, frameId: string) => {
    const spread = ops.findSpread(current.current.doc, spreadId);
    const frame = spread?.frames.find((entry) => entry.id === frameId);
    return { spread, frame };
  };

  const updateFrameBounds = useCallback(
    (spreadId: string, frameId: string, rect: Rect, options: ops.FrameBoundsOptions = {}) => {
      if (!commit((doc) => ops.updateFrameBounds(doc, spreadId, frameId, rect, options))) return;
      const { spread, frame } = frameContext(spreadId, frameId);
      if (!spread || !frame?.bounds) return;
      const side = frame.pageSide;
      const pageLayout = isCoverSpread(spread)
        ? spread.coverLayout
        : side === "right"
          ? spread.rightLayout
          : spread.leftLayout;
      send(
        {
          action_type: "adjust_frame",
          ...spreadIndex(spreadId),
          ...context(frame.photoId),
          meta: {
            anchor: options.anchor ?? "corner-se",
            slot: frame.slot,
            page_layout: pageLayout,
            w: Math.round(frame.bounds.w * 1000) / 1000,
            h: Math.round(frame.bounds.h * 1000) / 1000,
          },
        },
        `frame:${frameId}`,
      );
    },
    [commit, send, context],
  );

  const updateFrameBoundsLive = useCallback(
    (spreadId: string, frameId: string, rect: Rect, options: ops.FrameBoundsOptions = {}) =>
      commitLive((doc) => ops.updateFrameBounds(doc, spreadId, frameId, rect, options)),
    [commitLive],
  );

  /** Several frames reshaped at once during a gesture (a divider drag): no undo step per move. */
  const setFramesBoundsLive = useCallback(
    (spreadId: string, rects: ops.FrameRects) =>
      commitLive((doc) => ops.setFramesBounds(doc, spreadId, rects)),
    [commitLive],
  );

  const setPageLayout = useCallback(
    (spreadId: string, side: PageSide, templateId: string) => {
      const before = ops.findSpread(current.current.doc, spreadId);
      const fromLayout = side === "left" ? before?.leftLayout : before?.rightLayout;
      if (!commit((doc) => ops.applyPageTemplate(doc, spreadId, side, templateId))) return;
      const spread = ops.findSpread(current.current.doc, spreadId);
      if (!spread || isCoverSpread(spread)) return;
      send({
        action_type: "swap_layout",
        ...spreadIndex(spreadId),
        from_layout: fromLayout || "single_full_bleed",
        to_layout: templateId,
        ...styleField(),
      });
    },
    [commit, send],
  );

  const setLayerAdjustments = useCallback(
    (
      spreadId: string,
      frameId: string,
      adjustments: Partial<Adjustments>,
      layerId?: string | null,
    ) => {
      if (!commit((doc) => ops.setLayerAdjustments(doc, spreadId, frameId, adjustments, layerId))) {
        return;
      }
      const { frame } = frameContext(spreadId, frameId);
      send(
        {
          action_type: "adjust_photo",
          ...spreadIndex(spreadId),
          ...context(frame?.photoId),
          meta: { ...adjustments },
        },
        `photo:${frameId}`,
      );
    },
    [commit, send, context],
  );

  const setPhotoFilter = useCallback(
    (spreadId: string, frameId: string, filter: FrameCrop["filter"]) => {
      const changed = commit((doc) =>
        ops.mapFrame(doc, spreadId, frameId, (frame) => ops.changeFrameCrop(frame, { filter })),
      );
      if (!changed) return;
      const { frame } = frameContext(spreadId, frameId);
      send({
        action_type: "adjust_photo",
        ...spreadIndex(spreadId),
        ...context(frame?.photoId),
        meta: { filter },
      });
    },
    [commit, send, context],
  );

  const swapFramePhotos = useCallback(
    (spreadA: string, frameA: string, spreadB: string, frameB: string) => {
      const first = frameContext(spreadA, frameA).frame;
      const second = frameContext(spreadB, frameB).frame;
      const swapped = commit((doc) =>
        ops.swapFramePhotos(
          doc,
          { spreadId: spreadA, frameId: frameA },
          { spreadId: spreadB, frameId: frameB },
        ),
      );
      if (!swapped || !first || !second) return;
      const photos = photoIndex(current.current.doc.photos);
      const importance = (photoId: string | null) =>
        round2(photoImportance(photos.get(photoId ?? "") ?? { photo_id: photoId ?? "" }));
      const otherScene = photos.get(second.photoId ?? "")?.scene;
      send({
        action_type: "swap_photos",
        ...spreadIndex(spreadA),
        ...context(first.photoId),
        meta: {
          same_spread: spreadA === spreadB,
          slot_from: first.slot,
          slot_to: second.slot,
          importance_a: importance(first.photoId),
          importance_b: importance(second.photoId),
          ...(typeof otherScene === "string" && otherScene ? { other_scene: otherScene } : {}),
        },
      });
    },
    [commit, send, context],
  );

  const replacePhotoInFrame = useCallback(
    (spreadId: string, frameId: string, photoId: string) => {
      const { frame } = frameContext(spreadId, frameId);
      if (!frame || frame.photoId === photoId) return;
      if (!commit((doc) => ops.setFramePhoto(doc, spreadId, frameId, photoId))) return;
      send({ action_type: "move_photo", ...spreadIndex(spreadId), ...context(photoId) });
    },
    [commit, send, context],
  );

  const replacePagePhotos = useCallback(
    (spreadId: string, side: PageSide, photoIds: readonly string[]) =>
      commit((doc) => {
        const spread = ops.findSpread(doc, spreadId);
        if (!spread || isCoverSpread(spread)) return doc;
        const filled = fillPageWithBestTemplate(
          spread,
          side,
          photoIds,
          photoIndex(doc.photos),
          documentPageAspect(doc),
          bookGap(doc),
          currentLayoutStyle(),
        );
        return ops.mapSpread(doc, spreadId, () => filled);
      }),
    [commit],
  );

  const focusSpread = useCallback(
    (spreadId: string) => apply(focusSpreadIn(current.current, spreadId)),
    [apply],
  );

  const selectFrame = useCallback(
    (spreadId: string, frameId: string) => {
      const before = current.current;
      if (!ops.findSpread(before.doc, spreadId)) return;
      apply({
        ...before,
        activeSpreadId: spreadId,
        inspectorTab: "photo",
        target: { spreadId, frameId },
        selection: { type: "frame", spreadId, frameId },
      });
    },
    [apply],
  );

  const set = useCallback(
    <K extends "selection" | "inspectorTab" | "trayFilter">(key: K, value: EditorState[K]) =>
      apply({ ...current.current, [key]: value }),
    [apply],
  );

  const simple = {
    setSpineWidth: (inches: number) =>
      commit((doc) => {
        const spineWidthIn = Math.round(clamp(inches, 0, MAX_SPINE_WIDTH_IN) * 1000) / 1000;
        return spineWidthIn === doc.spineWidthIn ? doc : { ...doc, spineWidthIn };
      }),
    setSpreadBackgroundColor: (spreadId: string, color: string) =>
      commit((doc) =>
        ops.mapSpread(doc, spreadId, (spread) =>
          spread.backgroundColor === color ? spread : { ...spread, backgroundColor: color },
        ),
      ),
    toggleSpreadLock: (spreadId: string) =>
      commit((doc) =>
        ops.mapSpread(doc, spreadId, (spread) => ({ ...spread, locked: !spread.locked })),
      ),
    toggleFavorite: (photoId: string) =>
      commit((doc) => ops.togglePhotoFlag(doc, photoId, "favorite")),
    toggleHidden: (photoId: string) => commit((doc) => ops.togglePhotoFlag(doc, photoId, "hidden")),
    addSpread: (afterSpreadId: string | null = null) => {
      const added = ops.addSpread(current.current.doc, afterSpreadId);
      commit(() => added.doc);
      apply(focusOn(current.current, ops.findSpread(current.current.doc, added.spread.id) ?? null));
      return added.spread.id;
    },
    duplicateSpread: (spreadId: string) => {
      const copied = ops.duplicateSpread(current.current.doc, spreadId);
      if (!copied) return null;
      commit(() => copied.doc);
      return copied.spread.id;
    },
    deleteSpread: (spreadId: string) => commit((doc) => ops.deleteSpread(doc, spreadId)),
    setAspectRatio: (spreadId: string, frameId: string, id: CropAspectId) =>
      commit((doc) => ops.setAspectRatio(doc, spreadId, frameId, id)),
    removeLayer: (spreadId: string, frameId: string, layerId: string) =>
      commit((doc) => ops.removeLayer(doc, spreadId, frameId, layerId)),
    reorderFrameLayers: (spreadId: string, frameId: string, from: number, to: number) =>
      commit((doc) => ops.reorderFrameLayers(doc, spreadId, frameId, from, to)),
    setLayerBlendMode: (spreadId: string, frameId: string, layerId: string, mode: string) =>
      commit((doc) => ops.setLayerBlendMode(doc, spreadId, frameId, layerId, mode)),
    setLayerOpacity: (spreadId: string, frameId: string, layerId: string, opacity: number) =>
      commit((doc) => ops.setLayerOpacity(doc, spreadId, frameId, layerId, opacity)),
    toggleLayerVisibility: (spreadId: string, frameId: string, layerId: string) =>
      commit((doc) => ops.toggleLayerVisibility(doc, spreadId, frameId, layerId)),
    resetFrameCrop: (spreadId: string, frameId: string) =>
      commit((doc) => ops.resetFrameCrop(doc, spreadId, frameId)),
    resetFrameFocalPoint: (spreadId: string, frameId: string) =>
      commit((doc) => ops.resetFrameCrop(doc, spreadId, frameId)),
    rotateFrame: (spreadId: string, frameId: string, direction: "left" | "right") =>
      commit((doc) => ops.rotateFrame(doc, spreadId, frameId, direction)),
    setFrameRole: (spreadId: string, frameId: string, role: SpreadFrame["role"]) =>
      commit((doc) =>
        ops.mapFrame(doc, spreadId, frameId, (frame) =>
          frame.role === role ? frame : { ...frame, role },
        ),
      ),
    /** Photo records from the library join every document, the undo history's included. */
    addLibraryPhotos: (photos: readonly AlbumPhoto[]) => {
      const before = current.current;
      const add = (doc: AlbumDocument) => ops.addLibraryPhotos(doc, photos);
      const next = add(before.doc);
      if (next === before.doc) return;
      apply({
        ...before,
        doc: next,
        history: {
          past: before.history.past.map(add),
          future: before.history.future.map(add),
          gestureStart: before.history.gestureStart && add(before.history.gestureStart),
        },
      });
    },
    setQualityStatus: (status: string) =>
      apply({ ...current.current, doc: { ...current.current.doc, qualityStatus: status } }),
    applyRankerStyle: (style: LayoutStyle | null) => {
      setLayoutStyle(style);
      setRankerStyleVersion((version) => version + 1);
    },
  };

  const { doc } = state;
  const photoById = useMemo(() => photoIndex(doc.photos), [doc.photos]);
  const trayPhotos = useMemo(() => trayPhotosFor(doc, state.trayFilter), [doc, state.trayFilter]);
  const activeSpread = activeSpreadOf(state);
  const selection: EditorSelection = state.selection;
  const selectedFrame = (() => {
    if (selection?.type !== "frame") return null;
    const spread = doc.spreads.find((entry) => entry.id === selection.spreadId);
    const frame = spread?.frames.find((entry) => entry.id === selection.frameId);
    return spread && frame ? { spread, frame } : null;
  })();

  return {
    doc,
    activeSpreadId: activeSpread?.id ?? null,
    activeSpread,
    selection,
    selectedFrame,
    inspectorTab: state.inspectorTab,
    trayFilter: state.trayFilter,
    trayPhotos,
    photoById,
    gap: bookGap(doc),
    spacingIn: bookSpacingIn(doc),
    spineGapIn: doc.spineGapIn ?? 0,
    freshGenerationAt: state.freshGenerationAt,
    canUndo: state.history.past.length > 0,
    canRedo: state.history.future.length > 0,
    rankerStyleVersion,
    commit,
    replaceDocument,
    undo,
    redo,
    focusSpread,
    selectFrame,
    setSelection: (value: EditorSelection) => set("selection", value),
    setInspectorTab: (value: InspectorTab) => set("inspectorTab", value),
    setTrayFilter: (value: TrayFilter) => set("trayFilter", value),
    setActiveSpreadId: (spreadId: string) => apply(withActiveSpread(current.current, spreadId)),
    getPhotoAssignmentTarget: () => photoAssignmentTarget(current.current),
    updateFrame,
    updateFrameCrop,
    updateFrameCropLive,
    updateFrameBounds,
    updateFrameBoundsLive,
    setFramesBoundsLive,
    setPageLayout,
    setSpreadLayout,
    reorderSpreads,
    addLayerToFrame,
    setLayerAdjustments,
    setPhotoFilter,
    replacePhotoInFrame,
    swapFramePhotos,
    replacePagePhotos,
    beginCropGesture,
    endCropGesture,
    cancelCropGesture,
    endGeometryGesture,
    setFramePhoto,
    applySpreadVariant,
    cycleSpreadLayout,
    flushCycleSession,
    relayoutSpread,
    addPhotosToSpread,
    createSpreadFromPhotos,
    breakSpread,
    removePhotoAndRelayout,
    setAlbumSpacing,
    setSpineGap,
    setSpreadOrder,
    ...simple,
  };
}

export type AlbumEditor = ReturnType<typeof useAlbumEditorDocument>;
export type { AlbumPhoto };
