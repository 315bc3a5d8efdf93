// Choosing one of a booking's collections, or starting a new one.
import type { BookingEvent } from "../../lib";
import {
  Button,
  ChevronDownIcon,
  PickerEmpty,
  PickerFooter,
  PickerRow,
  PlusIcon,
  SearchPicker,
  SectionLabel,
  usePickerState,
} from "../../ui";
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
    <SearchPicker
      picker={picker}
      className="flex flex-col gap-1.5"
      above={!hideLabel && <SectionLabel>Gallery</SectionLabel>}
      disabled={isLoading}
      label="Gallery"
      minWidth={280}
      layerClassName="max-h-[240px] overflow-y-auto"
      trigger={
        <>
          <span className="flex-1 truncate">{shown}</span>
          <ChevronDownIcon className="text-nobra-gray-500" />
        </>
      }
      footer={
        <PickerFooter>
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
        </PickerFooter>
      }
    >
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
    </SearchPicker>
  );
}
