// A value the user copies into another program: its label, the value cut to one line, "Copy".
import { clipboard } from "../../lib";
import { useToast } from "../../ui";

export interface CopyFieldProps {
  label: string;
  value: string;
}

export function CopyField({ label, value }: CopyFieldProps) {
  const { showToast } = useToast();
  const copy = async () => {
    try {
      await clipboard.writeText(value);
      showToast("Copied to clipboard", "success");
    } catch {
      // A failed copy says nothing.
    }
  };
  return (
    <div className="flex items-center gap-2 rounded-[10px] bg-nobra-overlay px-3 py-2 ring-1 ring-nobra-border">
      <div className="flex min-w-0 flex-1 flex-col">
        <span className="text-[10px] font-semibold tracking-wide text-nobra-gray-400 uppercase">
          {label}
        </span>
        <span className="truncate text-[12px] text-nobra-fg" title={value}>
          {value}
        </span>
      </div>
      <button
        type="button"
        onClick={() => void copy()}
        aria-label={`Copy ${label}`}
        className="shrink-0 rounded-button px-2 py-1 text-[12px] font-medium text-nobra-primary hover:bg-nobra-overlay-hover"
      >
        Copy
      </button>
    </div>
  );
}
