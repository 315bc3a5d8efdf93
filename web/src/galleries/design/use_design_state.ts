// The designer's values and the rule that every change is saved at once: set, send one field,
// take the answer, or restore and say so.
import { useCallback, useEffect, useRef, useState } from "react";
import { updateSelectionDesign, type SelectionDesign } from "../../lib";
import { useToast } from "../../ui";

export function useDesignField<T>(
  selectionId: string,
  initial: T,
  onSaved: () => void,
): {
  value: T;
  set: (value: T) => void;
  save: (field: string, value: T, fromAnswer?: (answer: SelectionDesign) => T) => Promise<void>;
  busy: boolean;
} {
  const [value, setValue] = useState(initial);
  const [busy, setBusy] = useState(false);
  const { showToast } = useToast();
  const current = useRef(value);
  current.current = value;
  // New values from the gallery replace the shown one; an equal value changes nothing.
  const initialKey = JSON.stringify(initial ?? null);
  useEffect(() => {
    setValue(JSON.parse(initialKey) as T);
  }, [initialKey]);
  const save = useCallback(
    async (field: string, next: T, fromAnswer?: (answer: SelectionDesign) => T) => {
      const previous = current.current;
      setValue(next);
      setBusy(true);
      try {
        const answer = await updateSelectionDesign(selectionId, { [field]: next });
        setValue(fromAnswer ? fromAnswer(answer) : ((answer[field] as T) ?? next));
        onSaved();
      } catch {
        setValue(previous);
        showToast("Failed to update gallery design", "error");
      } finally {
        setBusy(false);
      }
    },
    [selectionId, onSaved, showToast],
  );
  return { value, set: setValue, save, busy };
}
