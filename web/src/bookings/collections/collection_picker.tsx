// Choosing one of a booking's collections, or starting a new one.
import type { BookingEvent } from "../../lib";
import { Button, ChevronDownIcon, DropdownPortal, PlusIcon, SectionLabel } from "../../ui";
import {
  PickerEmpty,
  PickerRow,
  PickerTrigger,
  usePickerState,
} from "../create/components/picker_parts";
import { collectionTitle, idOf } from "./wizard_text";

export interface CollectionPickerProps {
  events: BookingEvent[];
  isLoading: boolean;
  selectedEvent: BookingEvent | null;
  createNewMode: boolean;
  onSelectEvent: (event: BookingEvent) => void;
  onCreateNew: () => void;
  hideLabel?: boolean;
}

export function CollectionPicker({
  events,
  isLoading,
  selectedEvent,
  createNewMode,
  onSelectEvent,
  onCreateNew,
  hideLabel = false,
}: CollectionPickerProps) {
  const picker = usePickerState();
  const shown = isLoading
    ? "Loading…"
    : createNewMode
      ? "New Collection"
      : selectedEvent
        ? collectionTitle(selectedEvent)
        : "Select a Collection";
  return (
    <div ref={picker.rootRef} className="flex flex-col gap-1.5">
      {!hideLabel && <SectionLabel>Gallery</SectionLabel>}
      <div ref={picker.anchorRef}>
        <PickerTrigger
          open={picker.open}
          disabled={isLoading}
          label="Gallery"
          onToggle={() => (picker.open ? picker.close() : picker.setOpen(true))}
        >
          <span className="flex-1 truncate">{shown}</span>
          <ChevronDownIcon className="text-nobra-gray-500" />
        </PickerTrigger>
      </div>
      <DropdownPortal anchorRef={picker.anchorRef} open={picker.open} minWidth={280} role="listbox">
        {events.length === 0 && <PickerEmpty>No galleries yet</PickerEmpty>}
        {events.map((event) => (
          <PickerRow
            key={idOf(event)}
            chosen={selectedEvent !== null && idOf(selectedEvent) === idOf(event)}
            primary={collectionTitle(event)}
            onSelect={() => {
              onSelectEvent(event);
              picker.close();
            }}
          />
        ))}
        <div className="border-t border-nobra-border p-1">
          <Button
            size="sm"
            variant="ghost"
            fullWidth
            onClick={() => {
              picker.close();
              onCreateNew();
            }}
          >
            <PlusIcon />
            {events.length === 0 ? "Create gallery" : "Create new gallery"}
          </Button>
        </div>
      </DropdownPortal>
    </div>
  );
}
