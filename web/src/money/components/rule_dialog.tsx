// Adding or editing one rule: its bucket, amount, trigger, name and whether it is active. The
// caller saves the body it hands back.
import { useEffect, useState } from "react";
import {
  listAllocationBuckets,
  type AllocationBucket,
  type AllocationRule,
  type RuleInput,
} from "../../lib";
import { ActionDialog, SelectField, Switch, TextField } from "../../ui";
import {
  fractionToPercentText,
  isRuleValueValid,
  ruleExampleText,
  ruleValueError,
  ruleValueToSend,
  type AllocationAmountType,
  type AllocationTrigger,
} from "../lib/allocation";
import { RuleAmountFields, ruleEntry } from "./rule_amount_fields";

export interface AllocationRuleDialogProps {
  open: boolean;
  onClose: () => void;
  onSave: (body: RuleInput) => void;
  initial?: AllocationRule | null;
  defaultBucket?: AllocationBucket | null;
  saving: boolean;
}

const RULE_NAME_MAX = 120;

export function AllocationRuleDialog({
  open,
  onClose,
  onSave,
  initial,
  defaultBucket,
  saving,
}: AllocationRuleDialogProps) {
  const [bucketId, setBucketId] = useState("");
  const [bucket, setBucket] = useState<AllocationBucket | null>(null);
  const [buckets, setBuckets] = useState<AllocationBucket[]>([]);
  const [type, setType] = useState<AllocationAmountType>("percentage");
  const [text, setText] = useState("");
  const [trigger, setTrigger] = useState<AllocationTrigger>("every_payment");
  const [name, setName] = useState("");
  const [active, setActive] = useState(true);

  useEffect(() => {
    if (!open) return;
    if (initial) {
      const ruleType: AllocationAmountType =
        initial.amount_type === "fixed" ? "fixed" : "percentage";
      setBucketId(initial.bucket_id);
      setBucket(null);
      setType(ruleType);
      setText(
        ruleType === "percentage" ? fractionToPercentText(initial.value) : String(initial.value),
      );
      setTrigger(initial.trigger === "first_payment" ? "first_payment" : "every_payment");
      setName(initial.name ?? "");
      setActive(initial.active);
    } else {
      setBucketId(defaultBucket?.id ?? "");
      setBucket(defaultBucket ?? null);
      setType("percentage");
      setText("");
      setTrigger("every_payment");
      setName("");
      setActive(true);
    }
    let live = true;
    listAllocationBuckets()
      .then((answer) => live && setBuckets(answer.buckets))
      .catch(() => undefined);
    return () => {
      live = false;
    };
  }, [open, initial, defaultBucket]);

  const value = ruleEntry(type, text);
  const valid = isRuleValueValid(type, value);
  const save = () => {
    if (!bucketId || !valid || value === null) return;
    onSave({
      bucket_id: bucketId,
      amount_type: type,
      trigger,
      value: ruleValueToSend(type, value),
      name: name.trim() || null,
      active,
    });
  };

  return (
    <ActionDialog
      open={open}
      wide
      maxWidthPx={440}
      title={initial ? "Edit rule" : "Add a rule"}
      description="A rule moves money into a bucket automatically when a payment comes in."
      primaryLabel={initial ? "Save" : "Add rule"}
      primaryDisabled={!bucketId || !valid}
      primaryLoading={saving}
      onPrimary={save}
      onClose={onClose}
    >
      <div className="flex flex-col gap-3" data-testid="rule-dialog">
        <SelectField
          label="Bucket"
          value={bucketId}
          onChange={(e) => {
            setBucketId(e.target.value);
            setBucket(buckets.find((b) => b.id === e.target.value) ?? null);
          }}
        >
          <option value="">Select a bucket…</option>
          {bucketId && !buckets.some((b) => b.id === bucketId) && (
            <option value={bucketId}>{bucket?.name ?? "Bucket"}</option>
          )}
          {buckets.map((b) => (
            <option key={b.id} value={b.id}>
              {b.name}
            </option>
          ))}
        </SelectField>
        <RuleAmountFields
          type={type}
          onTypeChange={setType}
          text={text}
          onTextChange={setText}
          trigger={trigger}
          onTriggerChange={setTrigger}
          error={ruleValueError(type, value)}
          example={
            valid && value !== null
              ? ruleExampleText(bucket?.name ?? null, type, trigger, value)
              : null
          }
        />
        <TextField
          label="Name"
          value={name}
          placeholder="Optional — defaults to the bucket name"
          onChange={(e) => setName(e.target.value.slice(0, RULE_NAME_MAX))}
        />
        <label className="flex items-center justify-between text-[13px]">
          Active
          <Switch checked={active} onChange={setActive} aria-label="Active" />
        </label>
      </div>
    </ActionDialog>
  );
}
