// The inbox's channel chips.
import { Chip } from "../../ui";
import type { LeadChannelChoice } from "../lib/leads";

const CHOICES: readonly { value: LeadChannelChoice; label: string }[] = [
  { value: "all", label: "All" },
  { value: "instagram", label: "Instagram" },
  { value: "email", label: "Email" },
  { value: "website", label: "Website" },
  { value: "manual", label: "Manual" },
];

export interface LeadChannelFilterProps {
  value: LeadChannelChoice;
  onChange: (value: LeadChannelChoice) => void;
}

export function LeadChannelFilter({ value, onChange }: LeadChannelFilterProps) {
  return (
    <div className="flex flex-wrap gap-1.5" role="group" aria-label="Channel">
      {CHOICES.map((choice) => (
        <Chip
          key={choice.value}
          selected={value === choice.value}
          aria-pressed={value === choice.value}
          onClick={() => onChange(choice.value)}
        >
          {choice.label}
        </Chip>
      ))}
    </div>
  );
}
