// Money set aside: buckets, the rules that fill them, and their transactions.
import { getJson, send, sendJson } from "./json";
import type { ServiceRecord } from "./records";
import { path } from "./query";

export interface AllocationBucket extends ServiceRecord {
  id: string;
  name: string;
  color?: string | null;
  target: number | null;
  balance: number;
}

export interface AllocationRule extends ServiceRecord {
  id: string;
  bucket_id: string;
  amount_type: string;
  trigger: string;
  /** A fraction 0..1 for a percentage rule, an amount for a fixed one. */
  value: number;
  name: string | null;
  active: boolean;
}

export interface AllocationTransaction extends ServiceRecord {
  type: string;
  amount: number;
  created_at: string;
  client_name?: string | null;
  booking_label?: string | null;
  booking_id?: string | null;
  rule_name?: string | null;
  note?: string | null;
  bucket_id?: string;
}

export function listAllocationBuckets(): Promise<{ buckets: AllocationBucket[] }> {
  return getJson("/money/allocation-buckets");
}

export interface BucketInput {
  name: string;
  color: string;
  target?: number | null;
}

const bucketBody = (input: BucketInput) => ({
  name: input.name,
  color: input.color,
  target: input.target ?? null,
});

export function createAllocationBucket(input: BucketInput): Promise<AllocationBucket> {
  return sendJson("POST", "/money/allocation-buckets", bucketBody(input));
}

export async function updateAllocationBucket(
  bucketId: string,
  input: BucketInput,
): Promise<AllocationBucket> {
  return sendJson("PATCH", path`/money/allocation-buckets/${bucketId}`, bucketBody(input));
}

export async function deleteAllocationBucket(bucketId: string): Promise<void> {
  return send("DELETE", path`/money/allocation-buckets/${bucketId}`);
}

export async function withdrawFromAllocationBucket(
  bucketId: string,
  amount: number,
  categoryId?: string | null,
): Promise<unknown> {
  return sendJson("POST", path`/money/allocation-buckets/${bucketId}/withdraw`, {
    amount,
    category_id: categoryId || undefined,
  });
}

export async function listAllocationBucketTransactions(
  bucketId: string,
): Promise<{ transactions: AllocationTransaction[] }> {
  return getJson(path`/money/allocation-buckets/${bucketId}/transactions`);
}

export function listAllocationTransactions(): Promise<{
  transactions: AllocationTransaction[];
}> {
  return getJson("/money/allocation-transactions");
}

export function listAllocationRules(): Promise<{ rules: AllocationRule[] }> {
  return getJson("/money/allocation-rules");
}

export interface RuleInput {
  bucket_id: string;
  amount_type: string;
  trigger: string;
  /** A fraction 0..1 for a percentage rule (the form's percent / 100), else an amount. */
  value: number;
  name?: string | null;
  active: boolean;
}

export function createAllocationRule(input: RuleInput): Promise<AllocationRule> {
  return sendJson("POST", "/money/allocation-rules", {
    bucket_id: input.bucket_id,
    amount_type: input.amount_type,
    trigger: input.trigger,
    value: input.value,
    name: input.name ?? null,
    active: input.active,
  });
}

/** The whole rule, or {active} alone to switch it. */
export async function updateAllocationRule(
  ruleId: string,
  changes: RuleInput | { active: boolean },
): Promise<AllocationRule> {
  return sendJson("PATCH", path`/money/allocation-rules/${ruleId}`, changes);
}

export async function deleteAllocationRule(ruleId: string): Promise<void> {
  return send("DELETE", path`/money/allocation-rules/${ruleId}`);
}
