// The two-step "Add bucket" wizard: the bucket, then the rule that fills it. A bucket saved
// whose rule failed is kept, and a retry sends only the rule.
import { useState } from "react";
import { createAllocationBucket, createAllocationRule, type AllocationBucket } from "../../lib";
import { ActionDialog, parseAmountInput, useToast, errorText } from "../../ui";
import {
  DEFAULT_BUCKET_COLOUR,
  isDuplicateBucketName,
  isRuleValueValid,
  ruleExampleText,
  ruleValueError,
  ruleValueToSend,
  type AllocationAmountType,
  type AllocationTrigger,
} from "../lib/allocation";
import { BucketFields } from "./bucket_fields";
import { RuleAmountFields, ruleEntry } from "./rule_amount_fields";

export interface AddBucketWizardProps {
  open: boolean;
  onClose: () => void;
  onAdded: () => void;
  existingNames?: string[];
}

export function AddBucketWizard({
  open,
  onClose,
  onAdded,
  existingNames = [],
}: AddBucketWizardProps) {
  const { showToast } = useToast();
  const [step, setStep] = useState<1 | 2>(1);
  const [name, setName] = useState("");
  const [target, setTarget] = useState("");
  const [color, setColor] = useState(DEFAULT_BUCKET_COLOUR);
  const [type, setType] = useState<AllocationAmountType>("percentage");
  const [text, setText] = useState("");
  const [trigger, setTrigger] = useState<AllocationTrigger>("every_payment");
  const [saving, setSaving] = useState(false);
  // The bucket created by an attempt whose rule then failed: a retry adds only the rule.
  const [created, setCreated] = useState<AllocationBucket | null>(null);

  const reset = () => {
    setStep(1);
    setName("");
    setTarget("");
    setColor(DEFAULT_BUCKET_COLOUR);
    setType("percentage");
    setText("");
    setTrigger("every_payment");
    setCreated(null);
  };
  const close = () => {
    reset();
    onClose();
  };

  const duplicate = isDuplicateBucketName(name, existingNames);
  const value = ruleEntry(type, text);
  const valid = isRuleValueValid(type, value);

  const add = async () => {
    if (!valid || value === null) return;
    setSaving(true);
    try {
      const bucket =
        created ??
        (await createAllocationBucket({
          name: name.trim(),
          color,
          target: parseAmountInput(target),
        }));
      setCreated(bucket);
      await createAllocationRule({
        bucket_id: bucket.id,
        amount_type: type,
        trigger,
        value: ruleValueToSend(type, value),
        name: null,
        active: true,
      });
      showToast(`“${bucket.name}” is set up`);
      reset();
      onAdded();
    } catch (error) {
      showToast(errorText(error, "Could not add bucket"), "error");
    } finally {
      setSaving(false);
    }
  };

  if (step === 1) {
    return (
      <ActionDialog
        open={open}
        wide
        maxWidthPx={440}
        title="Add a bucket"
        stepLabel="Step 1 of 2"
        description="A bucket sets money aside for something specific — rent, tax, new gear, whatever you're saving toward. Nothing is spent yet: it's just money you've decided is spoken for, tracked separately from what's actually available to spend."
        primaryLabel="Next"
        primaryDisabled={name.trim() === "" || duplicate}
        onPrimary={() => setStep(2)}
        onClose={close}
      >
        <BucketFields
          name={name}
          onNameChange={setName}
          target={target}
          onTargetChange={setTarget}
          color={color}
          onColorChange={setColor}
          targetHint="Just for tracking progress — doesn't limit anything."
          duplicate={duplicate}
          autoFocus
        />
      </ActionDialog>
    );
  }
  return (
    <ActionDialog
      open={open}
      wide
      maxWidthPx={440}
      title="How does it fill up?"
      stepLabel="Step 2 of 2"
      description={`Set a rule so money moves into “${name.trim()}” on its own.`}
      primaryLabel="Add bucket"
      primaryDisabled={!valid}
      primaryLoading={saving}
      onPrimary={() => void add()}
      secondaryLabel="Back"
      onSecondary={() => setStep(1)}
      onClose={close}
    >
      <RuleAmountFields
        type={type}
        onTypeChange={setType}
        text={text}
        onTextChange={setText}
        trigger={trigger}
        onTriggerChange={setTrigger}
        error={ruleValueError(type, value)}
        example={
          valid && value !== null ? ruleExampleText(name.trim(), type, trigger, value) : null
        }
      />
    </ActionDialog>
  );
}
