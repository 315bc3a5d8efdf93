// The name, target and colour of a bucket, shared by the wizard, the bucket dialog and a
// bucket's own page.
import { MoneyInput, TextField, joinClassNames } from "../../ui";
import { BUCKET_COLOURS, BUCKET_NAME_MAX } from "../lib/allocation";

export interface BucketFieldsProps {
  name: string;
  onNameChange: (name: string) => void;
  target: string;
  onTargetChange: (target: string) => void;
  color: string;
  onColorChange: (color: string) => void;
  targetHint: string;
  duplicate: boolean;
  autoFocus?: boolean;
}

export function BucketFields(props: BucketFieldsProps) {
  return (
    <div className="flex flex-col gap-3">
      <TextField
        label="Name"
        value={props.name}
        placeholder="e.g. Rent"
        autoFocus={props.autoFocus}
        data-testid="bucket-name"
        error={props.duplicate ? `A bucket named “${props.name.trim()}” already exists` : undefined}
        onChange={(e) => props.onNameChange(e.target.value.slice(0, BUCKET_NAME_MAX))}
      />
      <MoneyInput
        label="Target (optional)"
        id="bucket-target"
        value={props.target}
        hint={props.targetHint}
        onChange={props.onTargetChange}
      />
      <div>
        <p className="mb-1.5 text-[12px] font-medium text-nobra-gray-300">Color</p>
        <div className="flex gap-2">
          {BUCKET_COLOURS.map((option) => (
            <button
              key={option.color}
              type="button"
              aria-label={option.label}
              aria-pressed={props.color === option.color}
              className={joinClassNames(
                "h-6 w-6 rounded-full ring-offset-2 ring-offset-nobra-card",
                props.color === option.color && "ring-2 ring-nobra-fg",
              )}
              style={{ backgroundColor: option.color }}
              onClick={() => props.onColorChange(option.color)}
            />
          ))}
        </div>
      </div>
    </div>
  );
}
