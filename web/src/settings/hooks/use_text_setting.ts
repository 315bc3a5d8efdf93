// The autosaving text block's state: load, type, switch, save after a pause, flush on leaving.
// Saves go to the service one at a time and in order, so a slow answer can never leave an older
// text stored or shown.
import { useCallback, useEffect, useRef, useState } from "react";
import { useToast, errorText } from "../../ui";
import {
  AUTOSAVE_DELAY_MS,
  SAVED_INDICATION_MS,
  cutToLength,
  storedText,
  type TextSettingValue,
} from "../lib/text_setting";

export type SaveStatus = "idle" | "saving" | "saved";
export type LoadState = "loading" | "loaded" | "failed";

export interface TextSettingSource {
  fetchValue: () => Promise<TextSettingValue>;
  saveValue: (text: string | null, enabled: boolean) => Promise<TextSettingValue>;
  maxLength: number;
  savedToastOff: string;
  loadErrorToast: string;
  saveErrorFallback: string;
}

export function useTextSetting(source: TextSettingSource) {
  const { showToast } = useToast();
  const [load, setLoad] = useState<LoadState>("loading");
  const [text, setText] = useState("");
  const [enabled, setEnabled] = useState(true);
  const [status, setStatus] = useState<SaveStatus>("idle");

  const sourceRef = useRef(source);
  sourceRef.current = source;
  const latest = useRef({ text: "", enabled: true });
  const saveTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const savedTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const saveNumber = useRef(0);
  const editsSince = useRef(0);
  const queue = useRef<Promise<void>>(Promise.resolve());
  const mounted = useRef(true);

  const fetchNow = useCallback(async () => {
    setLoad("loading");
    try {
      const value = await sourceRef.current.fetchValue();
      if (!mounted.current) return;
      latest.current = { text: value.text, enabled: value.enabled };
      setText(value.text);
      setEnabled(value.enabled);
      setLoad("loaded");
    } catch {
      if (!mounted.current) return;
      // Until a load succeeds the block is read-only: an edit now would overwrite the stored
      // text with whatever is typed into an empty box.
      setLoad("failed");
      showToast(sourceRef.current.loadErrorToast, "error");
    }
  }, [showToast]);

  useEffect(() => {
    mounted.current = true;
    void fetchNow();
    return () => {
      mounted.current = false;
    };
  }, [fetchNow]);

  const save = useCallback(() => {
    const number = ++saveNumber.current;
    const edits = editsSince.current;
    const { text: value, enabled: on } = latest.current;
    setStatus("saving");
    queue.current = queue.current.then(async () => {
      // A newer save is waiting behind this one: it carries everything this one would.
      if (number !== saveNumber.current) return;
      const { saveValue, savedToastOff, saveErrorFallback } = sourceRef.current;
      try {
        const answer = await saveValue(storedText(value), on);
        if (!mounted.current || number !== saveNumber.current) return;
        latest.current.enabled = answer.enabled;
        setEnabled(answer.enabled);
        if (editsSince.current === edits) {
          // The service keeps the text trimmed: a space or new line typed before the pause stays
          // on screen for the next word, unless the service stored something else.
          const shown = answer.text === (storedText(value) ?? "") ? value : answer.text;
          latest.current.text = shown;
          setText(shown);
        }
        setStatus("saved");
        if (!answer.enabled) showToast(savedToastOff, "success");
        if (savedTimer.current) clearTimeout(savedTimer.current);
        savedTimer.current = setTimeout(() => setStatus("idle"), SAVED_INDICATION_MS);
      } catch (error) {
        if (!mounted.current || number !== saveNumber.current) return;
        setStatus("idle");
        showToast(errorText(error) || saveErrorFallback, "error");
      }
    });
  }, [showToast]);

  const cancelTimer = () => {
    if (saveTimer.current) clearTimeout(saveTimer.current);
    saveTimer.current = null;
  };

  const type = useCallback(
    (typed: string) => {
      const next = cutToLength(typed, sourceRef.current.maxLength);
      latest.current.text = next;
      editsSince.current += 1;
      setText(next);
      cancelTimer();
      saveTimer.current = setTimeout(() => {
        saveTimer.current = null;
        save();
      }, AUTOSAVE_DELAY_MS);
    },
    [save],
  );

  const toggle = useCallback(
    (on: boolean) => {
      latest.current.enabled = on;
      setEnabled(on);
      cancelTimer();
      save();
    },
    [save],
  );

  // Leaving with a save still waiting sends it now; its answer is not awaited.
  useEffect(
    () => () => {
      if (savedTimer.current) clearTimeout(savedTimer.current);
      if (!saveTimer.current) return;
      clearTimeout(saveTimer.current);
      const { text: value, enabled: on } = latest.current;
      void queue.current
        .then(() => sourceRef.current.saveValue(storedText(value), on))
        .catch(() => {});
    },
    [],
  );

  return { load, text, enabled, status, type, toggle, retryLoad: fetchNow };
}
