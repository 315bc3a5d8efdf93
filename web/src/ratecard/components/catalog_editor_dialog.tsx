// Adds or edits one package, space tier or extra. Space tiers come from an import only, so a new
// item is a package or an extra.
import { useEffect, useState } from "react";
import { formatDuration } from "../../bookings";
import {
  ActionDialog,
  Button,
  IconButton,
  MinusIcon,
  MoneyInput,
  PlusIcon,
  Switch,
  TextField,
} from "../../ui";
import {
  MAX_DURATION_MINUTES,
  durationOf,
  newEditorForm,
  stepDuration,
  type EditorForm,
} from "../lib";

export interface CatalogEditorDialogProps {
  /** The item being edited or created; null keeps the dialog closed. */
  initial: EditorForm | null;
  isSaving: boolean;
  onSave: (form: EditorForm) => Promise<boolean>;
  onClose: () => void;
}

const TITLES = {
  package: { added: "New package", edited: "Edit package" },
  rental: { added: "New package", edited: "Edit space tier" },
  extra: { added: "New extra", edited: "Edit extra" },
} as const;

const DESCRIPTIONS = {
  package: "Shows on invoices and your studio page.",
  rental: "One billable tier for a studio set or room.",
  extra: "Optional add-on when you build an invoice.",
} as const;

export function CatalogEditorDialog({
  initial,
  isSaving,
  onSave,
  onClose,
}: CatalogEditorDialogProps) {
  const [form, setForm] = useState<EditorForm | null>(initial);
  useEffect(() => setForm(initial), [initial]);
  if (!form) return null;

  const update = (change: Partial<EditorForm>) => setForm({ ...form, ...change });
  const isNew = form.id === null;
  const timed = form.kind !== "extra";
  const duration = durationOf(form);

  const save = async (addAnother: boolean) => {
    const saved = await onSave(form);
    if (!saved) return;
    if (addAnother) {
      setForm({
        ...newEditorForm(form.kind),
        durationMinutes: form.durationMinutes,
        isAllDay: form.isAllDay,
      });
    } else onClose();
  };

  return (
    <ActionDialog
      open
      wide
      title={isNew ? TITLES[form.kind].added : TITLES[form.kind].edited}
      description={DESCRIPTIONS[form.kind]}
      onClose={onClose}
      primaryLabel="Save"
      onPrimary={() => void save(false)}
      primaryLoading={isSaving}
      footer={
        <div className="flex gap-2">
          {isNew && (
            <Button variant="ghost" disabled={isSaving} onClick={() => void save(true)}>
              Save &amp; add another
            </Button>
          )}
          <span className="flex-1" />
          <Button variant="secondary" disabled={isSaving} onClick={onClose}>
            Cancel
          </Button>
          <Button disabled={isSaving} loading={isSaving} onClick={() => void save(false)}>
            Save
          </Button>
        </div>
      }
    >
      <div className="flex flex-col gap-3">
        <TextField
          label="Name"
          autoFocus
          value={form.name}
          placeholder={form.kind === "package" ? "e.g. Wedding day" : "e.g. Second shooter"}
          onChange={(event) => update({ name: event.target.value })}
        />
        <MoneyInput
          label="Price"
          value={form.price}
          onChange={(price) => update({ price })}
          hint="You can leave 0 and set it later."
        />
        {timed && (
          <>
            <div className="flex items-center justify-between gap-3">
              <div>
                <p className="text-[13px] font-medium">All day</p>
                <p className="text-[11px] text-nobra-gray-400">
                  {form.isAllDay
                    ? "Blocks the client's entire available day on your self-serve scheduler."
                    : "For packages that take the full day on the calendar."}
                </p>
              </div>
              <Switch
                aria-label="All day"
                checked={form.isAllDay}
                onChange={(isAllDay) =>
                  update(isAllDay ? { isAllDay, durationMinutes: "" } : { isAllDay })
                }
              />
            </div>
            {!form.isAllDay && (
              <div className="flex items-center justify-between gap-3">
                <p className="text-[13px] font-medium">Session duration</p>
                <div className="flex items-center gap-2">
                  <IconButton
                    size="sm"
                    aria-label="Decrease duration by 30 minutes"
                    disabled={duration === null}
                    onClick={() => setForm(stepDuration(form, -1))}
                  >
                    <MinusIcon />
                  </IconButton>
                  <span
                    className="min-w-[72px] text-center text-[13px] tabular-nums"
                    data-testid="duration-value"
                  >
                    {duration === null ? "Not set" : formatDuration(duration)}
                  </span>
                  <IconButton
                    size="sm"
                    aria-label="Increase duration by 30 minutes"
                    disabled={duration === MAX_DURATION_MINUTES}
                    onClick={() => setForm(stepDuration(form, 1))}
                  >
                    <PlusIcon />
                  </IconButton>
                </div>
              </div>
            )}
            <TextField
              label="Short description (optional)"
              value={form.description}
              placeholder="What’s included in one line"
              onChange={(event) => update({ description: event.target.value })}
            />
          </>
        )}
      </div>
    </ActionDialog>
  );
}
