// The search field of the Inbox and Clients tabs, with the tab's count line.
export interface SearchRowProps {
  value: string;
  onChange: (value: string) => void;
  placeholder: string;
  label: string;
  countLine: string;
}

export function SearchRow({ value, onChange, placeholder, label, countLine }: SearchRowProps) {
  return (
    <div className="flex items-center gap-3">
      <input
        type="search"
        aria-label={label}
        placeholder={placeholder}
        value={value}
        onChange={(e) => onChange(e.target.value)}
        className="h-8 min-w-0 flex-1 rounded-[10px] bg-nobra-overlay px-3 text-[13px] text-nobra-fg outline-none placeholder:text-nobra-gray-500 focus:ring-2 focus:ring-nobra-primary/40"
      />
      <span
        className="hidden shrink-0 text-[12px] text-nobra-gray-400 md:inline"
        data-testid="count-line"
      >
        {countLine}
      </span>
    </div>
  );
}
