// The catalog editor's form and what a save sends: the checks run in a fixed order and the first
// failure answers.
import { parseAmountInput } from "../../ui";

export type EditorKind = "package" | "rental" | "extra";

export interface EditorForm {
  kind: EditorKind;
  id: string | null;
  name: string;
  price: string;
  description: string;
  /** Empty for none. */
  durationMinutes: string;
  isAllDay: boolean;
}

export const MAX_DURATION_MINUTES = 720;
export const DURATION_STEP_MINUTES = 30;

export function newEditorForm(kind: EditorKind, name = ""): EditorForm {
  return { kind, id: null, name, price: "", description: "", durationMinutes: "", isAllDay: false };
}

export type EditorSave =
  | { error: string }
  | { kind: "extra"; body: { name: string; price: number } }
  | {
      kind: "package" | "rental";
      body: {
        name: string;
        basePrice: number;
        /** Null clears a description the item had. */
        description: string | null;
        durationMinutes: number | null;
        isAllDay: boolean;
      };
    };

/**
 * The price text as money: separators are read ("1,200" is 1200), a minus sign is refused, and
 * the amount is rounded to cents. Empty text is 0; null means the text is not a price.
 */
export function parsePriceText(text: string): number | null {
  const trimmed = text.trim();
  if (trimmed === "") return 0;
  if (trimmed.includes("-") || !/\d/.test(trimmed)) return null;
  const amount = parseAmountInput(trimmed);
  if (amount === null || !Number.isFinite(amount) || amount < 0) return null;
  return Math.round(amount * 100) / 100;
}

export function durationOf(form: EditorForm): number | null {
  if (form.isAllDay) return null;
  const minutes = Number(form.durationMinutes);
  return form.durationMinutes !== "" && Number.isFinite(minutes) && minutes > 0 ? minutes : null;
}

export function stepDuration(form: EditorForm, direction: 1 | -1): EditorForm {
  const current = durationOf(form) ?? 0;
  const next = Math.min(
    MAX_DURATION_MINUTES,
    Math.max(0, current + direction * DURATION_STEP_MINUTES),
  );
  return { ...form, durationMinutes: next === 0 ? "" : String(next) };
}

export function editorSave(form: EditorForm): EditorSave {
  const name = form.name.trim();
  if (!name) return { error: "Add a name" };
  const price = parsePriceText(form.price);
  if (price === null) return { error: "Enter a valid price" };
  if (form.kind === "extra") return { kind: "extra", body: { name, price } };
  return {
    kind: form.kind,
    body: {
      name,
      basePrice: price,
      description: form.description.trim() || null,
      durationMinutes: durationOf(form),
      isAllDay: form.isAllDay,
    },
  };
}
