// One bucket's page: its details, the rules that fill it and its activity. Amounts here are
// always shown, also while figures are hidden elsewhere.
import { useCallback, useEffect, useState } from "react";
import {
  confirmNative,
  createAllocationRule,
  deleteAllocationBucket,
  deleteAllocationRule,
  listAllocationBucketTransactions,
  listAllocationRules,
  updateAllocationBucket,
  updateAllocationRule,
  type AllocationBucket,
  type AllocationRule,
  type AllocationTransaction,
  type RuleInput,
} from "../../lib";
import {
  Button,
  Card,
  PageHeader,
  Switch,
  parseAmountInput,
  useCurrency,
  useToast,
  errorText,
} from "../../ui";
import { DEFAULT_BUCKET_COLOUR, ruleSummary } from "../lib/allocation";
import { BucketFields } from "./bucket_fields";
import { BucketTile } from "./bucket_row";
import { AllocationRuleDialog } from "./rule_dialog";
import { TransactionRow } from "./transaction_row";

export interface BucketDetailProps {
  bucket: AllocationBucket;
  onClose: () => void;
  onChanged: () => void;
}

const targetText = (target: number | null) => (target && target > 0 ? String(target) : "");

export function BucketDetail({ bucket: initialBucket, onClose, onChanged }: BucketDetailProps) {
  const { showToast } = useToast();
  const { formatMoney } = useCurrency();
  const [bucket, setBucket] = useState(initialBucket);
  const [name, setName] = useState(bucket.name);
  const [target, setTarget] = useState(targetText(bucket.target));
  const [color, setColor] = useState(bucket.color ?? DEFAULT_BUCKET_COLOUR);
  const [saving, setSaving] = useState(false);
  const [deleting, setDeleting] = useState(false);
  const [rules, setRules] = useState<AllocationRule[] | null>(null);
  const [transactions, setTransactions] = useState<AllocationTransaction[] | null>(null);
  const [ruleDialog, setRuleDialog] = useState<{ rule: AllocationRule | null } | null>(null);
  const [ruleSaving, setRuleSaving] = useState(false);
  const [deletingRuleId, setDeletingRuleId] = useState<string | null>(null);

  const loadRules = useCallback(async () => {
    try {
      const answer = await listAllocationRules();
      setRules(answer.rules.filter((r) => r.bucket_id === bucket.id));
    } catch (error) {
      setRules((was) => was ?? []);
      showToast(errorText(error, "Could not load rules"), "error");
    }
  }, [bucket.id, showToast]);

  useEffect(() => {
    void loadRules();
    listAllocationBucketTransactions(bucket.id)
      .then((answer) => setTransactions(answer.transactions))
      .catch((error: unknown) => {
        setTransactions([]);
        showToast(errorText(error, "Could not load bucket history"), "error");
      });
  }, [bucket.id, loadRules, showToast]);

  const changed =
    name.trim() !== bucket.name ||
    color !== (bucket.color ?? DEFAULT_BUCKET_COLOUR) ||
    target !== targetText(bucket.target);
  const saveDetails = async () => {
    setSaving(true);
    try {
      const saved = await updateAllocationBucket(bucket.id, {
        name: name.trim(),
        color,
        target: parseAmountInput(target),
      });
      setBucket(saved);
      setName(saved.name);
      setTarget(targetText(saved.target));
      showToast("Bucket updated");
      onChanged();
    } catch (error) {
      showToast(errorText(error, "Could not save bucket"), "error");
    } finally {
      setSaving(false);
    }
  };

  const removeBucket = async () => {
    const message =
      bucket.balance > 0
        ? `Delete “${bucket.name}”? It still holds ${formatMoney(bucket.balance)} — that money isn't spent, but this bucket will no longer track it.`
        : `Delete “${bucket.name}”?`;
    if (!(await confirmNative(message, { title: "Delete bucket", kind: "warning" }))) return;
    setDeleting(true);
    try {
      await deleteAllocationBucket(bucket.id);
      showToast("Bucket deleted");
      onChanged();
      onClose();
    } catch (error) {
      showToast(errorText(error, "Could not delete bucket"), "error");
      setDeleting(false);
    }
  };

  const saveRule = async (body: RuleInput) => {
    setRuleSaving(true);
    try {
      if (ruleDialog?.rule) {
        await updateAllocationRule(ruleDialog.rule.id, body);
        showToast("Rule updated");
      } else {
        await createAllocationRule(body);
        showToast("Rule added");
      }
      setRuleDialog(null);
      void loadRules();
    } catch (error) {
      showToast(errorText(error, "Could not save rule"), "error");
    } finally {
      setRuleSaving(false);
    }
  };

  const toggleRule = async (rule: AllocationRule) => {
    try {
      await updateAllocationRule(rule.id, { active: !rule.active });
      void loadRules();
    } catch (error) {
      showToast(errorText(error, "Could not update rule"), "error");
    }
  };

  const removeRule = async (rule: AllocationRule) => {
    const label = rule.name ?? "this rule";
    if (!(await confirmNative(`Delete “${label}”?`, { title: "Delete rule", kind: "warning" })))
      return;
    setDeletingRuleId(rule.id);
    try {
      await deleteAllocationRule(rule.id);
      showToast("Rule deleted");
      void loadRules();
    } catch (error) {
      showToast(errorText(error, "Could not delete rule"), "error");
    } finally {
      setDeletingRuleId(null);
    }
  };

  const hasTarget = (bucket.target ?? 0) > 0;
  return (
    <div className="flex h-full flex-col overflow-y-auto px-6 py-5" data-testid="bucket-detail">
      <PageHeader
        title={bucket.name}
        icon={<BucketTile color={bucket.color} className="h-9 w-9" />}
        subtitle={`${formatMoney(bucket.balance)}${hasTarget ? ` of ${formatMoney(bucket.target ?? 0)}` : ""} set aside`}
        onBack={onClose}
        backLabel="Back to Money set aside"
      />
      <div className="mt-5 grid grid-cols-1 gap-4 lg:grid-cols-2">
        <Card className="flex flex-col gap-3 p-4">
          <h2 className="text-[13px] font-semibold">Details</h2>
          <BucketFields
            name={name}
            onNameChange={setName}
            target={target}
            onTargetChange={setTarget}
            color={color}
            onColorChange={setColor}
            targetHint="What you're aiming to set aside — just for tracking progress."
            duplicate={false}
          />
          <div className="flex justify-between gap-2">
            <Button
              variant="destructive"
              size="sm"
              disabled={deleting}
              onClick={() => void removeBucket()}
            >
              {deleting ? "Deleting…" : "Delete bucket"}
            </Button>
            <Button
              size="sm"
              disabled={!changed || name.trim() === ""}
              loading={saving}
              onClick={() => void saveDetails()}
            >
              Save changes
            </Button>
          </div>
        </Card>
        <Card className="flex flex-col gap-2 p-4" data-testid="bucket-rules">
          <div className="flex items-center justify-between">
            <h2 className="text-[13px] font-semibold">Rules</h2>
            <Button
              size="sm"
              variant="secondary"
              data-testid="rule-add"
              onClick={() => setRuleDialog({ rule: null })}
            >
              Add rule
            </Button>
          </div>
          {rules === null ? (
            <div className="h-[44px] animate-pulse rounded-button bg-nobra-surface-2" />
          ) : rules.length === 0 ? (
            <p className="text-[12px] text-nobra-gray-400">
              No rules yet — this bucket only fills up when you manually add to it.
            </p>
          ) : (
            rules.map((rule) => (
              <div
                key={rule.id}
                className="flex items-center gap-2 rounded-button bg-nobra-overlay px-3 py-2"
                data-testid="bucket-rule"
              >
                <div className="min-w-0 flex-1">
                  <p className="truncate text-[13px]">{rule.name ?? ruleSummary(rule)}</p>
                  {rule.name && (
                    <p className="truncate text-[12px] text-nobra-gray-400">{ruleSummary(rule)}</p>
                  )}
                </div>
                <Button variant="ghost" size="sm" onClick={() => setRuleDialog({ rule })}>
                  Edit
                </Button>
                <Button
                  variant="ghost"
                  size="sm"
                  disabled={deletingRuleId === rule.id}
                  onClick={() => void removeRule(rule)}
                >
                  Delete
                </Button>
                <Switch
                  size="sm"
                  checked={rule.active}
                  aria-label="Active"
                  onChange={() => void toggleRule(rule)}
                />
              </div>
            ))
          )}
        </Card>
      </div>
      <Card className="mt-4 flex flex-col p-0">
        <h2 className="px-4 pt-4 pb-2 text-[13px] font-semibold">Activity</h2>
        {transactions === null ? (
          <div className="m-4 h-[40px] animate-pulse rounded-button bg-nobra-surface-2" />
        ) : transactions.length === 0 ? (
          <p className="px-4 pb-4 text-[12px] text-nobra-gray-400">No activity yet.</p>
        ) : (
          <div className="max-h-[400px] divide-y divide-nobra-border overflow-y-auto">
            {transactions.map((t) => (
              <TransactionRow
                key={String(t.id)}
                transaction={t}
                fmt={formatMoney}
                showBucket={false}
              />
            ))}
          </div>
        )}
      </Card>
      <AllocationRuleDialog
        open={ruleDialog !== null}
        initial={ruleDialog?.rule ?? null}
        defaultBucket={bucket}
        saving={ruleSaving}
        onClose={() => setRuleDialog(null)}
        onSave={(body) => void saveRule(body)}
      />
    </div>
  );
}
