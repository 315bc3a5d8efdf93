// The small parts of the Payments page: select, segmented control, mode cards, setup steps,
// card preview, live badge and section frame.
import { useRef, useState, type ReactNode } from "react";
import {
  CheckIcon,
  ChevronDownIcon,
  ChevronRightIcon,
  DropdownPortal,
  joinClassNames,
  matchesSearch,
  usePickerDismiss,
} from "../../ui";
import { BankIcon, CardIcon, ShieldIcon } from "../../ui";
import type { SetupStep } from "../lib/payment_screen";

export interface Option {
  value: string;
  label: string;
}

export interface SearchableSelectProps {
  label: string;
  subtitle?: string;
  value: string;
  onChange: (value: string) => void;
  options: readonly Option[];
  disabled?: boolean;
  menuMinWidth?: number;
  searchable?: boolean;
  searchPlaceholder?: string;
}

export function SearchableSelect({
  label,
  subtitle,
  value,
  onChange,
  options,
  disabled = false,
  menuMinWidth = 240,
  searchable = false,
  searchPlaceholder = "Search…",
}: SearchableSelectProps) {
  const [open, setOpen] = useState(false);
  const [search, setSearch] = useState("");
  const root = useRef<HTMLDivElement>(null);
  const button = useRef<HTMLButtonElement>(null);
  const close = () => {
    setOpen(false);
    setSearch("");
  };
  usePickerDismiss(open, root, close);
  const shown = options.filter((o) => matchesSearch(search, o.label));
  const chosen = options.find((option) => option.value === value)?.label ?? value;
  return (
    <div ref={root} className="flex items-center justify-between gap-4 py-2">
      <div className="min-w-0">
        <p className="text-[13px] font-medium text-nobra-fg">{label}</p>
        {subtitle && <p className="text-[12px] text-nobra-gray-400">{subtitle}</p>}
      </div>
      <button
        ref={button}
        type="button"
        aria-label={label}
        aria-haspopup="listbox"
        aria-expanded={open}
        disabled={disabled}
        onClick={() => (open ? close() : setOpen(true))}
        className="flex h-8 w-[220px] max-w-[220px] min-w-[120px] items-center justify-between gap-2 rounded-[10px] bg-nobra-overlay px-3 text-[13px] text-nobra-fg outline-none focus-visible:ring-2 focus-visible:ring-nobra-primary/40 disabled:opacity-50"
      >
        <span className="truncate">{chosen}</span>
        <ChevronDownIcon />
      </button>
      <DropdownPortal
        anchorRef={button}
        open={open}
        minWidth={menuMinWidth}
        align="end"
        className="max-h-[18rem] overflow-y-auto rounded-[12px] bg-nobra-card p-1 shadow-lg ring-1 ring-nobra-border"
      >
        {searchable && (
          <input
            autoFocus
            value={search}
            placeholder={searchPlaceholder}
            onChange={(e) => setSearch(e.target.value)}
            className="mb-1 h-8 w-full rounded-[8px] bg-nobra-overlay px-2 text-[13px] outline-none"
          />
        )}
        <div role="listbox" aria-label={label}>
          {shown.length === 0 ? (
            <p className="px-3 py-2 text-[12px] text-nobra-gray-400">No matches</p>
          ) : (
            shown.map((option) => (
              <button
                key={option.value}
                type="button"
                role="option"
                aria-selected={option.value === value}
                onClick={() => {
                  onChange(option.value);
                  close();
                }}
                className="flex w-full items-center justify-between gap-3 rounded-[8px] px-3 py-1.5 text-left text-[13px] hover:bg-nobra-overlay-hover"
              >
                <span className="truncate">{option.label}</span>
                {option.value === value && <CheckIcon className="text-nobra-primary" />}
              </button>
            ))
          )}
        </div>
      </DropdownPortal>
    </div>
  );
}

export interface SegmentedControlProps {
  value: string;
  onChange: (value: string) => void;
  options: readonly Option[];
  disabled?: boolean;
  label: string;
}

export function SegmentedControl({
  value,
  onChange,
  options,
  disabled,
  label,
}: SegmentedControlProps) {
  return (
    <div
      role="radiogroup"
      aria-label={label}
      className="inline-flex rounded-[10px] bg-nobra-overlay p-0.5"
    >
      {options.map((option) => (
        <button
          key={option.value}
          type="button"
          role="radio"
          aria-checked={option.value === value}
          disabled={disabled}
          onClick={() => onChange(option.value)}
          className={joinClassNames(
            "h-7 rounded-[8px] px-3 text-[12px] font-medium",
            option.value === value
              ? "bg-nobra-card text-nobra-fg shadow-sm"
              : "text-nobra-gray-400",
          )}
        >
          {option.label}
        </button>
      ))}
    </div>
  );
}

export function PaymentCollectionModePicker({
  automatic,
  onChange,
  disabled,
}: {
  automatic: boolean;
  onChange: (automatic: boolean) => void;
  disabled: boolean;
}) {
  const cards = [
    { on: true, title: "Automatic", text: "We collect. You get paid." },
    { on: false, title: "Manual", text: "They pay you. You confirm." },
  ];
  return (
    <div role="radiogroup" aria-label="How clients pay" className="grid grid-cols-2 gap-2">
      {cards.map((card) => {
        const chosen = card.on === automatic;
        return (
          <button
            key={card.title}
            type="button"
            role="radio"
            aria-checked={chosen}
            disabled={disabled}
            onClick={() => onChange(card.on)}
            className={joinClassNames(
              "relative rounded-[12px] p-3 text-left ring-1",
              chosen
                ? "ring-2 ring-nobra-primary"
                : "ring-nobra-border hover:bg-nobra-overlay-hover",
            )}
          >
            <p className="text-[13px] font-semibold">{card.title}</p>
            <p className="text-[12px] text-nobra-gray-400">{card.text}</p>
            {chosen && (
              <span className="absolute top-2 right-2 flex h-4 w-4 items-center justify-center rounded-full bg-nobra-primary text-white">
                <CheckIcon className="h-2.5 w-2.5" />
              </span>
            )}
          </button>
        );
      })}
    </div>
  );
}

const STEP_GLYPHS = { card: CardIcon, shield: ShieldIcon, bank: BankIcon };

export function PaymentSetupSteps({ steps }: { steps: readonly SetupStep[] }) {
  return (
    <ol className="flex items-center gap-2" aria-label="Setup steps">
      {steps.map((step, i) => {
        const Glyph = STEP_GLYPHS[step.glyph];
        return (
          <li key={step.label} className="flex min-w-0 flex-1 items-center gap-2">
            <span className="relative flex h-9 w-9 shrink-0 items-center justify-center rounded-[12px] bg-nobra-primary-soft text-nobra-primary">
              <Glyph className="h-4 w-4" />
              {step.done && (
                <span className="absolute -right-1 -bottom-1 flex h-4 w-4 items-center justify-center rounded-full bg-nobra-green text-white">
                  <CheckIcon className="h-2.5 w-2.5" />
                </span>
              )}
            </span>
            <span className="min-w-0 text-[12px] leading-tight text-nobra-fg">{step.label}</span>
            {i < steps.length - 1 && <ChevronRightIcon className="ml-auto text-nobra-gray-500" />}
          </li>
        );
      })}
    </ol>
  );
}

export function PaymentCardPreview({
  title,
  number,
  holder,
}: {
  title: string;
  number: string;
  holder: string;
}) {
  return (
    <div
      className="flex w-[260px] flex-col justify-between rounded-[16px] bg-gradient-to-br from-nobra-primary to-nobra-green p-4 text-white shadow-md"
      style={{ aspectRatio: "1.6 / 1" }}
      data-testid="payment-card-preview"
    >
      <p className="truncate text-[14px] font-semibold">{title}</p>
      <p className="font-mono text-[15px] tracking-widest">{number}</p>
      <p className="truncate text-[11px] tracking-wide uppercase opacity-90">{holder}</p>
    </div>
  );
}

export function LiveBadge({ text }: { text: string }) {
  return (
    <span className="inline-flex items-center gap-1.5 rounded-full bg-nobra-green-soft px-2.5 py-1 text-[12px] font-medium text-nobra-green">
      <span className="h-1.5 w-1.5 rounded-full bg-nobra-green" />
      {text}
    </span>
  );
}

export function PaymentSection({
  badge,
  title,
  subtitle,
  content,
}: {
  badge: string;
  title: string;
  subtitle: string;
  content: ReactNode;
}) {
  return (
    <section className="flex flex-col gap-3 rounded-card bg-nobra-card p-5 ring-1 ring-nobra-border">
      <div className="flex items-start gap-3">
        <span className="flex h-6 w-6 shrink-0 items-center justify-center rounded-full bg-nobra-primary-soft text-[11px] font-semibold text-nobra-primary">
          {badge}
        </span>
        <div>
          <h2 className="text-[14px] font-semibold">{title}</h2>
          <p className="text-[12px] text-nobra-gray-400">{subtitle}</p>
        </div>
      </div>
      {content}
    </section>
  );
}
