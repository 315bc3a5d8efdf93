// Names a new calendar and, if the owner likes, picks its colour; the service picks otherwise.
import { useState } from "react";
import { createCalendar, type Calendar, type CalendarColor } from "../../lib";
import { Button, TextField, errorText, joinClassNames, useToast } from "../../ui";
import { CALENDAR_COLOURS } from "../lib/calendars";

export interface NewCalendarFormProps {
  existing: Calendar[];
  onCreated: (calendar: Calendar) => void;
  onCancel?: () => void;
}

export function NewCalendarForm({ existing, onCreated, onCancel }: NewCalendarFormProps) {
  const { showToast } = useToast();
  const [name, setName] = useState("");
  const [colour, setColour] = useState<CalendarColor | null>(null);
  const [adding, setAdding] = useState(false);
  const worn = new Set(existing.map((c) => c.color?.solid?.toUpperCase()));

  const add = async () => {
    const trimmed = name.trim();
    if (trimmed === "") {
      showToast("Give the calendar a name", "error");
      return;
    }
    setAdding(true);
    try {
      const calendar = await createCalendar(trimmed, colour);
      setName("");
      setColour(null);
      onCreated(calendar);
      showToast(`${calendar.name} added`);
    } catch (failure) {
      showToast(errorText(failure, "Could not add that calendar"), "error");
    } finally {
      setAdding(false);
    }
  };

  return (
    <form
      className="flex flex-col gap-3"
      onSubmit={(event) => {
        event.preventDefault();
        void add();
      }}
    >
      <TextField
        label="Calendar name"
        placeholder="e.g. Hive"
        value={name}
        autoFocus
        disabled={adding}
        onChange={(event) => setName(event.target.value)}
      />
      <fieldset className="flex flex-col gap-1.5" disabled={adding}>
        <legend className="mb-1.5 text-[12px] text-nobra-gray-400">Colour</legend>
        <div className="flex flex-wrap gap-2">
          {CALENDAR_COLOURS.map((preset) => {
            const used = worn.has(preset.solid.toUpperCase());
            const chosen = colour?.solid === preset.solid;
            return (
              <button
                key={preset.solid}
                type="button"
                aria-label={used ? "Colour already in use" : "Use this colour"}
                aria-pressed={chosen}
                title={used ? "Already used by another calendar" : undefined}
                onClick={() => setColour(chosen ? null : preset)}
                className={joinClassNames(
                  "h-6 w-6 rounded-full ring-offset-2 ring-offset-nobra-card disabled:cursor-not-allowed",
                  chosen && "ring-2 ring-nobra-fg",
                  used && !chosen && "opacity-40",
                )}
                style={{ background: preset.solid }}
              />
            );
          })}
        </div>
      </fieldset>
      <p className="text-[12px] text-nobra-gray-400">
        Everyone on your team can see it to begin with. Restrict it from Manage calendars once it
        exists.
      </p>
      <div className="flex gap-2">
        {onCancel && (
          <Button variant="secondary" className="flex-1" disabled={adding} onClick={onCancel}>
            Cancel
          </Button>
        )}
        <Button type="submit" className="flex-1" loading={adding} loadingText="Adding…">
          Add calendar
        </Button>
      </div>
    </form>
  );
}
