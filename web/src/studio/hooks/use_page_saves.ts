// The editor's copy of the studio page and its saving: switches and pictures at once, texts
// 800 ms after the last keystroke. Saves go out one at a time once this visit's reload has
// answered, and text still waiting is saved when the editor is left.
import { useCallback, useEffect, useRef, useState } from "react";
import { updatePortfolio, type Portfolio } from "../../lib";
import { useToast } from "../../ui";
import { draftOf, saveBodyOf, type PageDraft, type TextField } from "../lib/page_draft";
import { SerialSaves } from "../lib/serial_saves";
import { peekPortfolio, type PortfolioState } from "./use_portfolio";

export const TEXT_SAVE_DELAY_MS = 800;

export interface PageSaves {
  draft: PageDraft;
  unsaved: boolean;
  saving: boolean;
  /** Applies the changes and saves the whole page now. */
  saveNow(change: (draft: PageDraft) => Partial<PageDraft>): void;
  /** Applies a text change and saves after the typing pause. */
  editText(field: TextField, value: string): void;
  /** Stops the waiting text save; the text stays unsaved and goes out with the next save. */
  holdTextSave(): void;
}

export function usePageSaves(page: PortfolioState): PageSaves {
  const { portfolio, patchCache, firstLoad } = page;
  const { showToast } = useToast();
  const [draft, setDraft] = useState(() => draftOf(portfolio));
  const [unsaved, setUnsaved] = useState(false);
  const [saving, setSaving] = useState(false);
  const current = useRef(draft);
  const edits = useRef({ made: 0, sent: 0 });
  /** The fields edited here since the page was last saved whole. */
  const changed = useRef(new Set<keyof PageDraft>());
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const saves = useRef<SerialSaves | null>(null);
  saves.current ??= new SerialSaves(firstLoad);

  // The loaded page is followed; fields edited here and not yet saved keep their local value,
  // so a reload that answers after an edit still brings the other fields up to date.
  const base = useRef(portfolio);
  const follow = useCallback((record: Portfolio | null) => {
    if (record === base.current) return;
    base.current = record;
    const next = draftOf(record);
    for (const field of changed.current) {
      (next as unknown as Record<string, unknown>)[field] = current.current[field];
    }
    current.current = next;
    setDraft(next);
  }, []);
  useEffect(() => follow(portfolio), [follow, portfolio]);

  const apply = useCallback((change: Partial<PageDraft>) => {
    for (const field of Object.keys(change)) changed.current.add(field as keyof PageDraft);
    current.current = { ...current.current, ...change };
    edits.current.made += 1;
    setDraft(current.current);
    setUnsaved(true);
  }, []);

  const send = useCallback(() => {
    setSaving(true);
    const outcome = saves.current!.enqueue(() => {
      // A reload may have answered a moment ago, before the screen caught up with it.
      follow(peekPortfolio());
      edits.current.sent = edits.current.made;
      return updatePortfolio(saveBodyOf(current.current));
    });
    const sentAt = () => edits.current.sent;
    outcome.then(
      ({ value, isNewest }) => {
        if (!isNewest) return;
        setSaving(false);
        const settled = sentAt() === edits.current.made && !timer.current;
        if (settled) {
          changed.current.clear();
          setUnsaved(false);
        }
        patchCache(value);
      },
      () => {
        setSaving(false);
        showToast("Failed to save changes", "error");
      },
    );
  }, [follow, patchCache, showToast]);

  const clearTimer = () => {
    if (timer.current) clearTimeout(timer.current);
    timer.current = null;
  };

  const saveNow = useCallback(
    (change: (draft: PageDraft) => Partial<PageDraft>) => {
      apply(change(current.current));
      send();
    },
    [apply, send],
  );

  const editText = useCallback(
    (field: TextField, value: string) => {
      apply({ [field]: value });
      clearTimer();
      timer.current = setTimeout(() => {
        timer.current = null;
        send();
      }, TEXT_SAVE_DELAY_MS);
    },
    [apply, send],
  );

  const holdTextSave = useCallback(() => clearTimer(), []);

  // Leaving the editor sends what is still waiting or held back.
  const sendOnLeave = useRef(send);
  sendOnLeave.current = send;
  useEffect(
    () => () => {
      const waiting = timer.current !== null || edits.current.made !== edits.current.sent;
      clearTimer();
      if (waiting) sendOnLeave.current();
    },
    [],
  );

  return { draft, unsaved, saving, saveNow, editText, holdTextSave };
}
