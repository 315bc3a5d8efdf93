// Adds a package or an add-on to the studio's catalogue from inside the create and edit forms.
import { useState } from "react";
import { createAddOn, createService, type AddOn, type Service } from "../../../lib";
import { AlertBanner, Button, MoneyInput, TextField } from "../../../ui";
import { messageOr } from "../lib/error_message";

export interface QuickAddProps<T> {
  kind: "package" | "addOn";
  /** Names a new item may not repeat; empty checks nothing. */
  existingNames: string[];
  /** The explaining lines under the title and the price (the edit form goes without). */
  hints?: boolean;
  onSaved: (record: T) => void;
  onCancel: () => void;
  onSavingChange: (saving: boolean) => void;
}

const TEXTS = {
  package: {
    intro: "Shows on invoices and your studio page.",
    name: "Package name",
    placeholder: "e.g. Wedding day",
    save: "Save package",
    blank: "Add a package name",
    exists: (name: string) => `A package named "${name}" already exists`,
    failed: "Could not add package",
  },
  addOn: {
    intro: "Optional add-on when you build an invoice.",
    name: "Add-on name",
    placeholder: "e.g. Extra hour",
    save: "Save add-on",
    blank: "Add an add-on name",
    exists: (name: string) => `An add-on named "${name}" already exists`,
    failed: "Could not add add-on",
  },
};

export function QuickAddForm<T extends Service | AddOn>({
  kind,
  existingNames,
  hints = true,
  onSaved,
  onCancel,
  onSavingChange,
}: QuickAddProps<T>) {
  const texts = TEXTS[kind];
  const [name, setName] = useState("");
  const [price, setPrice] = useState("");
  const [description, setDescription] = useState("");
  const [error, setError] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);

  const save = async () => {
    const trimmed = name.trim();
    const amount = price.trim() === "" ? 0 : Number(price.replace(/,/g, ""));
    if (trimmed === "") return setError(texts.blank);
    if (!Number.isFinite(amount) || amount < 0) return setError("Enter a valid price");
    if (existingNames.some((existing) => existing.trim().toLowerCase() === trimmed.toLowerCase())) {
      return setError(texts.exists(trimmed));
    }
    setSaving(true);
    onSavingChange(true);
    setError(null);
    try {
      const record =
        kind === "package"
          ? await createService({
              name: trimmed,
              basePrice: amount,
              sortOrder: 0,
              description: description.trim() || undefined,
            })
          : await createAddOn(trimmed, amount);
      onSaved(record as T);
    } catch (failure) {
      setError(messageOr(failure, texts.failed));
    } finally {
      setSaving(false);
      onSavingChange(false);
    }
  };

  return (
    <div
      className="flex flex-col gap-3 rounded-[12px] bg-nobra-overlay p-3 ring-1 ring-nobra-border"
      data-testid={`quick-add-${kind}`}
    >
      {hints && <p className="text-[12px] text-nobra-gray-400">{texts.intro}</p>}
      <TextField
        label={texts.name}
        placeholder={texts.placeholder}
        autoFocus
        value={name}
        onChange={(event) => setName(event.target.value)}
      />
      <MoneyInput
        label="Price"
        hint={hints ? "You can leave 0 and adjust later." : undefined}
        value={price}
        onChange={setPrice}
      />
      {kind === "package" && (
        <TextField
          label="Short description (optional)"
          placeholder="What's included in one line"
          value={description}
          onChange={(event) => setDescription(event.target.value)}
        />
      )}
      {error && <AlertBanner tone="error" title={error} />}
      <div className="flex justify-end gap-2">
        <Button size="sm" variant="secondary" disabled={saving} onClick={onCancel}>
          Cancel
        </Button>
        <Button size="sm" loading={saving} loadingText="Saving…" onClick={save}>
          {texts.save}
        </Button>
      </div>
    </div>
  );
}
