// The import dialog's state: the chosen files and their previews, the reading (with a time
// limit, and cancelled when the dialog goes away), the review's selections, and the save.
import { useCallback, useEffect, useRef, useState } from "react";
import { extractRateCard, saveExtractedRateCard } from "../../lib";
import { errorText } from "../../ui";
import {
  isImageFile,
  trimRateCardChoice,
  validateRateCardFiles,
  type RateCardExtraction,
  type ImportStep,
  type SavedCounts,
} from "../lib";

export type { ImportStep };
export type SelectionKey = "packages" | "extras" | "spaces" | "rules";

/** How long a reading may take before the dialog gives up on it. */
export const EXTRACTION_TIME_LIMIT_MS = 180_000;

const NO_COUNTS: SavedCounts = { services: 0, addOns: 0, rentals: 0, pricingRules: 0 };
const allIndexes = (list: unknown[] | undefined) => new Set((list ?? []).map((_, i) => i));

export interface RateCardImport {
  step: ImportStep;
  files: File[];
  previews: (string | null)[];
  error: string | null;
  extraction: RateCardExtraction | null;
  selected: Record<SelectionKey, ReadonlySet<number>>;
  saving: boolean;
  counts: SavedCounts;
  setFiles: (files: File[]) => void;
  removeFile: (index: number) => void;
  setError: (error: string | null) => void;
  extract: () => Promise<void>;
  toggle: (key: SelectionKey, index: number) => void;
  tryAnother: () => void;
  save: () => Promise<SavedCounts | null>;
}

export function useRateCardImport(open: boolean): RateCardImport {
  const [step, setStep] = useState<ImportStep>("upload");
  const [files, setFileList] = useState<File[]>([]);
  const [previews, setPreviews] = useState<(string | null)[]>([]);
  const [error, setError] = useState<string | null>(null);
  const [extraction, setExtraction] = useState<RateCardExtraction | null>(null);
  const [selected, setSelected] = useState<Record<SelectionKey, ReadonlySet<number>>>({
    packages: new Set(),
    extras: new Set(),
    spaces: new Set(),
    rules: new Set(),
  });
  const [saving, setSaving] = useState(false);
  const [counts, setCounts] = useState<SavedCounts>(NO_COUNTS);
  const previewsRef = useRef<(string | null)[]>([]);
  const reading = useRef<AbortController | null>(null);

  const revokePreviews = () => {
    for (const url of previewsRef.current) if (url) URL.revokeObjectURL(url);
    previewsRef.current = [];
  };

  // Every opening starts over; closing cancels a reading and lets go of the previews.
  useEffect(() => {
    if (!open) return;
    setStep("upload");
    setFileList([]);
    setPreviews([]);
    setError(null);
    setExtraction(null);
    setSaving(false);
    setCounts(NO_COUNTS);
    return () => {
      reading.current?.abort();
      reading.current = null;
      revokePreviews();
    };
  }, [open]);

  const setFiles = useCallback((next: File[]) => {
    const chosen = trimRateCardChoice(next);
    const problem = validateRateCardFiles(chosen);
    if (problem) {
      setError(problem);
      return;
    }
    setError(null);
    revokePreviews();
    const urls = chosen.map((file) => (isImageFile(file) ? URL.createObjectURL(file) : null));
    previewsRef.current = urls;
    setPreviews(urls);
    setFileList(chosen);
  }, []);

  const removeFile = useCallback(
    (index: number) => {
      const rest = files.filter((_, i) => i !== index);
      if (rest.length === 0) {
        setError("Add at least one image or PDF.");
        return;
      }
      setFiles(rest);
    },
    [files, setFiles],
  );

  const extract = useCallback(async () => {
    if (files.length === 0) return;
    setStep("processing");
    setError(null);
    const controller = new AbortController();
    reading.current = controller;
    const timer = window.setTimeout(() => controller.abort(), EXTRACTION_TIME_LIMIT_MS);
    try {
      const result = (await extractRateCard(
        files.length === 1 ? files[0] : files,
        controller.signal,
      )) as RateCardExtraction;
      if (controller.signal.aborted) throw new Error();
      setExtraction(result);
      setSelected({
        packages: allIndexes(result.services),
        extras: allIndexes(result.addOns),
        spaces: allIndexes(result.resources),
        rules: allIndexes(result.pricingRules),
      });
      setStep("review");
    } catch (failure) {
      if (reading.current !== controller) return;
      setError(
        controller.signal.aborted
          ? "Could not read rate card"
          : errorText(failure, "Could not read rate card"),
      );
      setStep("upload");
    } finally {
      window.clearTimeout(timer);
      if (reading.current === controller) reading.current = null;
    }
  }, [files]);

  const toggle = useCallback((key: SelectionKey, index: number) => {
    setSelected((current) => {
      const next = new Set(current[key]);
      if (next.has(index)) next.delete(index);
      else next.add(index);
      return { ...current, [key]: next };
    });
  }, []);

  const tryAnother = useCallback(() => {
    setExtraction(null);
    setError(null);
    setStep("upload");
  }, []);

  const save = useCallback(async () => {
    if (!extraction || saving) return null;
    const pick = <T>(list: T[] | undefined, key: SelectionKey) =>
      (list ?? []).filter((_, i) => selected[key].has(i));
    const kept = {
      services: pick(extraction.services, "packages"),
      addOns: pick(extraction.addOns, "extras"),
      resources: pick(extraction.resources, "spaces"),
      pricingRules: pick(extraction.pricingRules, "rules"),
    };
    if (
      kept.services.length +
        kept.addOns.length +
        kept.resources.length +
        kept.pricingRules.length ===
      0
    ) {
      setError("Select at least one item to save");
      return null;
    }
    setSaving(true);
    setError(null);
    try {
      const answer = await saveExtractedRateCard({
        ...kept,
        operationPolicy: extraction.operationPolicy,
        currency: extraction.currency,
      });
      const saved: SavedCounts = {
        services: answer.services?.length ?? 0,
        addOns: answer.addOns?.length ?? 0,
        rentals: answer.rentals?.length ?? 0,
        pricingRules: answer.pricingRules?.length ?? 0,
      };
      setCounts(saved);
      setStep("done");
      return saved;
    } catch (failure) {
      setError(errorText(failure, "Could not save"));
      return null;
    } finally {
      setSaving(false);
    }
  }, [extraction, saving, selected]);

  return {
    step,
    files,
    previews,
    error,
    extraction,
    selected,
    saving,
    counts,
    setFiles,
    removeFile,
    setError,
    extract,
    toggle,
    tryAnother,
    save,
  };
}
