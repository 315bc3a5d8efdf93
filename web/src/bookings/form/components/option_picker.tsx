// A searchable picker of one or several options (packages, add-ons), with an optional "add new".
import {
  Button,
  CloseIcon,
  matchesSearch,
  PickerEmpty,
  PickerFooter,
  PickerRow,
  PlusIcon,
  SearchPicker,
  Spinner,
  TagIcon,
  usePickerState,
} from "../../../ui";

export interface PickerOption {
  id: string;
  name: string;
  meta?: string;
  trailing?: string;
}

export interface OptionPickerProps {
  value: string[];
  onChange: (ids: string[]) => void;
  options: PickerOption[];
  mode?: "single" | "multiple";
  loading?: boolean;
  disabled?: boolean;
  placeholder?: string;
  emptyHint?: string;
  onAddNew?: () => void;
  addNewLabel?: string;
  label?: string;
}

export function OptionPicker({
  value,
  onChange,
  options,
  mode = "multiple",
  loading = false,
  disabled = false,
  placeholder = "Select…",
  emptyHint,
  onAddNew,
  addNewLabel = "Add new",
  label,
}: OptionPickerProps) {
  const picker = usePickerState();
  const chosen = options.filter((option) => value.includes(option.id));
  const shown = options.filter((option) => matchesSearch(picker.search, option.name, option.meta));
  const triggerText = loading
    ? "Loading…"
    : value.length === 0
      ? placeholder
      : value.length === 1
        ? (chosen[0]?.name ?? placeholder)
        : `${value.length} selected`;

  const choose = (id: string) => {
    if (mode === "single") {
      onChange(value.includes(id) ? [] : [id]);
      picker.close();
      return;
    }
    onChange(value.includes(id) ? value.filter((v) => v !== id) : [...value, id]);
  };

  return (
    <SearchPicker
      picker={picker}
      className="flex flex-col gap-1.5"
      disabled={disabled}
      label={label}
      minWidth={280}
      multiselectable={mode === "multiple"}
      layerClassName="max-h-[300px] overflow-y-auto"
      search={
        options.length > 0 ? { placeholder: "Search…", entryCount: options.length } : undefined
      }
      trigger={
        <>
          {loading ? <Spinner /> : <TagIcon className="text-nobra-gray-400" />}
          <span className={`flex-1 truncate ${value.length === 0 ? "text-nobra-gray-500" : ""}`}>
            {triggerText}
          </span>
        </>
      }
      below={
        chosen.length > 1 && (
          <ul className="flex flex-col gap-1">
            {chosen.map((option) => (
              <li
                key={option.id}
                className="flex items-center gap-2 px-1 text-[12px] text-nobra-gray-300"
              >
                <span className="min-w-0 flex-1 truncate">{option.name}</span>
                {option.trailing && <span className="text-nobra-gray-500">{option.trailing}</span>}
                <button
                  type="button"
                  aria-label={`Remove ${option.name}`}
                  disabled={disabled}
                  onClick={() => onChange(value.filter((id) => id !== option.id))}
                  className="rounded p-0.5 text-nobra-gray-500 hover:text-nobra-fg"
                >
                  <CloseIcon />
                </button>
              </li>
            ))}
          </ul>
        )
      }
      footer={
        onAddNew && (
          <PickerFooter>
            <Button
              size="sm"
              variant="ghost"
              fullWidth
              onClick={() => {
                picker.close();
                onAddNew();
              }}
            >
              <PlusIcon />
              {addNewLabel}
            </Button>
          </PickerFooter>
        )
      }
    >
      {options.length === 0 ? (
        <PickerEmpty>{emptyHint ?? "Nothing here yet."}</PickerEmpty>
      ) : shown.length === 0 ? (
        <PickerEmpty>No matches</PickerEmpty>
      ) : (
        shown.map((option) => (
          <PickerRow
            key={option.id}
            chosen={value.includes(option.id)}
            primary={option.name}
            secondary={option.meta}
            trailing={option.trailing}
            onSelect={() => choose(option.id)}
          />
        ))
      )}
    </SearchPicker>
  );
}
