// The "Money set aside" page: the buckets with their balances and progress, withdrawals, and
// where the money in them came from and went.
import { useCallback, useEffect, useMemo, useState } from "react";
import {
  listAllocationBuckets,
  listAllocationTransactions,
  type AllocationBucket,
  type AllocationTransaction,
} from "../../lib";
import {
  Button,
  Card,
  Chip,
  EmptyState,
  PageHeader,
  Pagination,
  PlusIcon,
  TextField,
  useToast,
  errorText,
} from "../../ui";
import { useLatestLoad } from "../hooks/use_latest_load";
import { pageOf } from "../lib/expenses";
import { HIDDEN_AMOUNT } from "../lib/figures_hidden";
import { sumOf } from "../lib/numbers";
import { AddBucketWizard } from "./add_bucket_wizard";
import { BucketDetail } from "./bucket_detail";
import { BucketRow } from "./bucket_row";
import type { AmountFormatter } from "./money_text";
import { TransactionRow } from "./transaction_row";

export const BUCKETS_PAGE_SIZE = 5;
export const ACTIVITY_PAGE_SIZE = 5;

export interface MoneySetAsideScreenProps {
  onClose: () => void;
  fmt: AmountFormatter;
  hidden: boolean;
}

const contains = (field: unknown, needle: string) =>
  typeof field === "string" && field.toLowerCase().includes(needle);

export function MoneySetAsideScreen({ onClose, fmt, hidden }: MoneySetAsideScreenProps) {
  const { showToast } = useToast();
  const beginLoad = useLatestLoad();
  const [buckets, setBuckets] = useState<AllocationBucket[]>([]);
  const [transactions, setTransactions] = useState<AllocationTransaction[]>([]);
  const [loading, setLoading] = useState(true);
  const [bucketSearch, setBucketSearch] = useState("");
  const [activitySearch, setActivitySearch] = useState("");
  const [bucketFilter, setBucketFilter] = useState<string | null>(null);
  const [bucketPage, setBucketPage] = useState(0);
  const [activityPage, setActivityPage] = useState(0);
  const [withdrawingId, setWithdrawingId] = useState<string | null>(null);
  const [openBucket, setOpenBucket] = useState<AllocationBucket | null>(null);
  const [wizardOpen, setWizardOpen] = useState(false);

  const load = useCallback(async () => {
    const current = beginLoad();
    try {
      const [b, t] = await Promise.all([listAllocationBuckets(), listAllocationTransactions()]);
      if (!current()) return;
      setBuckets(b.buckets);
      setTransactions(t.transactions);
    } catch (error) {
      if (current()) showToast(errorText(error, "Could not load money set aside"), "error");
    } finally {
      if (current()) setLoading(false);
    }
  }, [beginLoad, showToast]);

  useEffect(() => {
    void load();
  }, [load]);
  useEffect(() => setBucketPage(0), [bucketSearch]);
  useEffect(() => setActivityPage(0), [activitySearch, bucketFilter]);

  const bucketMatches = useMemo(() => {
    const needle = bucketSearch.trim().toLowerCase();
    return buckets.filter((b) => !needle || b.name.toLowerCase().includes(needle));
  }, [buckets, bucketSearch]);
  const activityMatches = useMemo(() => {
    const needle = activitySearch.trim().toLowerCase();
    return transactions.filter(
      (t) =>
        (!bucketFilter || t.bucket_id === bucketFilter) &&
        (!needle ||
          [t.bucket_name, t.booking_label, t.client_name, t.rule_name, t.note].some((f) =>
            contains(f, needle),
          )),
    );
  }, [transactions, activitySearch, bucketFilter]);
  const bucketPageOf = pageOf(bucketMatches, bucketPage, BUCKETS_PAGE_SIZE);
  const activityPageOf = pageOf(activityMatches, activityPage, ACTIVITY_PAGE_SIZE);

  if (openBucket) {
    return (
      <BucketDetail
        bucket={openBucket}
        onClose={() => {
          setOpenBucket(null);
          void load();
        }}
        onChanged={() => void load()}
      />
    );
  }

  const total = sumOf(buckets.map((b) => b.balance));
  const activityEmptyTitle = activitySearch.trim()
    ? "No activity matches your search"
    : bucketFilter
      ? "No activity in this bucket"
      : "No activity yet";

  return (
    <div
      className="flex h-full flex-col overflow-y-auto px-6 py-5"
      data-testid="money-set-aside-page"
    >
      <PageHeader
        title="Money set aside"
        subtitle={`${hidden ? HIDDEN_AMOUNT : fmt(total)} reserved across ${buckets.length} bucket${buckets.length === 1 ? "" : "s"}`}
        onBack={onClose}
        backLabel="Back to Money"
        trailing={
          <Button size="sm" data-testid="bucket-add" onClick={() => setWizardOpen(true)}>
            <PlusIcon className="h-4 w-4" />
            Add bucket
          </Button>
        }
      />
      <section className="mt-5 flex flex-col gap-2">
        <h2 className="text-[14px] font-semibold">Buckets</h2>
        {!loading && buckets.length > 0 && (
          <TextField
            placeholder="Search buckets…"
            aria-label="Search buckets"
            value={bucketSearch}
            onChange={(e) => setBucketSearch(e.target.value)}
          />
        )}
        {loading ? (
          [0, 1].map((i) => (
            <div key={i} className="h-[64px] animate-pulse rounded-card bg-nobra-surface-2" />
          ))
        ) : buckets.length === 0 ? (
          <Card>
            <EmptyState
              title="Nothing set aside yet."
              description="Buckets keep money for rent, tax or new gear apart from what you can spend."
              actionLabel="Add your first bucket"
              onAction={() => setWizardOpen(true)}
            />
          </Card>
        ) : bucketMatches.length === 0 ? (
          <Card>
            <EmptyState title="No buckets match your search" />
          </Card>
        ) : (
          <Card className="divide-y divide-nobra-border overflow-hidden">
            {bucketPageOf.items.map((bucket) => (
              <BucketRow
                key={bucket.id}
                bucket={bucket}
                hidden={hidden}
                fmt={fmt}
                withdrawing={withdrawingId === bucket.id}
                onOpenDetail={() => setOpenBucket(bucket)}
                onStartWithdraw={() => setWithdrawingId(bucket.id)}
                onCancelWithdraw={() => setWithdrawingId(null)}
                onWithdrawDone={() => {
                  setWithdrawingId(null);
                  void load();
                }}
              />
            ))}
          </Card>
        )}
        {bucketMatches.length > BUCKETS_PAGE_SIZE && (
          <Pagination
            page={bucketPageOf.page}
            pageCount={bucketPageOf.pageCount}
            onPageChange={setBucketPage}
            rangeLabel={bucketPageOf.rangeLabel}
          />
        )}
      </section>
      <section className="mt-6 flex flex-col gap-2">
        <div>
          <h2 className="text-[14px] font-semibold">Activity</h2>
          <p className="text-[12px] text-nobra-gray-400">
            Where money in your buckets came from, and where it went
          </p>
        </div>
        <TextField
          placeholder="Search activity…"
          aria-label="Search activity"
          value={activitySearch}
          onChange={(e) => setActivitySearch(e.target.value)}
        />
        {buckets.length > 0 && (
          <div className="flex flex-wrap gap-1.5">
            <Chip
              className="normal-case"
              selected={bucketFilter === null}
              onClick={() => setBucketFilter(null)}
            >
              All
            </Chip>
            {buckets.map((b) => (
              <Chip
                key={b.id}
                className="normal-case"
                selected={bucketFilter === b.id}
                onClick={() => setBucketFilter((was) => (was === b.id ? null : b.id))}
              >
                {b.name}
              </Chip>
            ))}
          </div>
        )}
        {loading ? (
          [0, 1, 2].map((i) => (
            <div key={i} className="h-[48px] animate-pulse rounded-card bg-nobra-surface-2" />
          ))
        ) : activityMatches.length === 0 ? (
          <Card>
            <EmptyState
              title={activityEmptyTitle}
              description="Money moves here automatically from bucket rules, or when you withdraw."
            />
          </Card>
        ) : (
          <Card className="divide-y divide-nobra-border overflow-hidden">
            {activityPageOf.items.map((t) => (
              <TransactionRow
                key={String(t.id)}
                transaction={t}
                fmt={fmt}
                showBucket={bucketFilter === null}
              />
            ))}
          </Card>
        )}
        {activityMatches.length > ACTIVITY_PAGE_SIZE && (
          <Pagination
            page={activityPageOf.page}
            pageCount={activityPageOf.pageCount}
            onPageChange={setActivityPage}
            rangeLabel={activityPageOf.rangeLabel}
          />
        )}
      </section>
      <AddBucketWizard
        open={wizardOpen}
        existingNames={buckets.map((b) => b.name)}
        onClose={() => setWizardOpen(false)}
        onAdded={() => {
          setWizardOpen(false);
          void load();
        }}
      />
    </div>
  );
}
