// The Bookings screen's search: a field with a clear button once something is typed.
import { CloseIcon, SearchIcon } from "../../../ui";

export function BookingsSearchField({
  value,
  placeholder,
  onChange,
}: {
  value: string;
  placeholder: string;
  onChange: (value: string) => void;
}) {
  return (
    <label className="flex h-8 min-w-[200px] flex-1 items-center gap-2 rounded-button bg-nobra-overlay px-3 ring-1 ring-nobra-border focus-within:ring-nobra-primary sm:max-w-[320px]">
      <SearchIcon className="text-nobra-gray-400" />
      <input
        type="search"
        value={value}
        placeholder={placeholder}
        aria-label={placeholder}
        onChange={(event) => onChange(event.target.value)}
        className="h-full min-w-0 flex-1 bg-transparent text-[13px] outline-none placeholder:text-nobra-gray-500 [&::-webkit-search-cancel-button]:hidden"
        data-testid="bookings-search"
      />
      {value ? (
        <button
          type="button"
          aria-label="Clear search"
          onClick={() => onChange("")}
          className="text-nobra-gray-400 hover:text-nobra-fg"
        >
          <CloseIcon />
        </button>
      ) : null}
    </label>
  );
}
