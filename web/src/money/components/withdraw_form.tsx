// Taking money out of a bucket; the service logs it as an expense.
import { useEffect, useState } from "react";
import {
  listExpenseCategories,
  withdrawFromAllocationBucket,
  type AllocationBucket,
  type ExpenseCategory,
} from "../../lib";
import {
  Button,
  MoneyInput,
  SelectField,
  parseAmountInput,
  useCurrency,
  useToast,
  errorText,
} from "../../ui";

export interface WithdrawFromBucketFormProps {
  bucket: AllocationBucket;
  onDone: () => void;
  onCancel: () => void;
}

export function WithdrawFromBucketForm({ bucket, onDone, onCancel }: WithdrawFromBucketFormProps) {
  const { showToast } = useToast();
  const { formatMoney } = useCurrency();
  const [amount, setAmount] = useState("");
  const [categoryId, setCategoryId] = useState("");
  const [categories, setCategories] = useState<ExpenseCategory[]>([]);
  const [sending, setSending] = useState(false);

  useEffect(() => {
    let live = true;
    listExpenseCategories()
      .then((answer) => live && setCategories(answer.categories))
      .catch(() => undefined);
    return () => {
      live = false;
    };
  }, []);

  const value = parseAmountInput(amount);
  const valid = value !== null && value > 0 && value <= bucket.balance;
  const withdraw = async () => {
    if (!valid || value === null) return;
    setSending(true);
    try {
      await withdrawFromAllocationBucket(bucket.id, value, categoryId || null);
      showToast("Withdrawn and logged as an expense");
      onDone();
    } catch (error) {
      showToast(errorText(error, "Could not withdraw"), "error");
    } finally {
      setSending(false);
    }
  };

  return (
    <div
      className="mt-2 flex flex-col gap-2 rounded-button bg-nobra-overlay p-3"
      data-testid="withdraw-form"
    >
      <p className="text-[12px] text-nobra-gray-400">
        {formatMoney(bucket.balance)} available in {bucket.name}
      </p>
      <div className="flex items-center justify-between">
        <span className="text-[12px] font-medium">Withdraw amount</span>
        <button
          type="button"
          className="text-[12px] font-medium text-nobra-primary hover:underline"
          data-testid="withdraw-max"
          onClick={() => setAmount(String(bucket.balance))}
        >
          Max
        </button>
      </div>
      <MoneyInput id={`withdraw-${bucket.id}`} value={amount} onChange={setAmount} />
      <SelectField
        label="Category (optional)"
        value={categoryId}
        onChange={(e) => setCategoryId(e.target.value)}
      >
        <option value="">No category</option>
        {categories.map((category) => (
          <option key={category.id} value={category.id}>
            {category.name}
          </option>
        ))}
      </SelectField>
      <div className="flex justify-end gap-2">
        <Button variant="secondary" size="sm" onClick={onCancel}>
          Cancel
        </Button>
        <Button
          size="sm"
          disabled={!valid}
          loading={sending}
          data-testid="withdraw-submit"
          onClick={() => void withdraw()}
        >
          Withdraw
        </Button>
      </div>
    </div>
  );
}
