// The queue's timing and sizing rules, as pure functions.

export const UPLOAD_CONCURRENCY = 6;
export const UPLOAD_MAX_ATTEMPTS = 3;
export const URL_REFRESH_MARGIN_MS = 600_000;
/** URLs without an expiry are taken as stale this long after they were last known fresh. */
export const URL_MAX_AGE_MS = 10_800_000;

/** The wait after a failed attempt, given the failed attempts so far. */
export function backoffDelayMs(attempts: number): number {
  return 1000 * 2 ** attempts;
}

export function presignedUrlNeedsRefresh(
  expiresAt: string | null | undefined,
  urlTimestamp: number,
  now: number,
): boolean {
  const expiry = expiresAt ? Date.parse(expiresAt) : NaN;
  if (!Number.isNaN(expiry)) return now >= expiry - URL_REFRESH_MARGIN_MS;
  return urlTimestamp > 0 && now - urlTimestamp > URL_MAX_AGE_MS;
}

export interface PartRange {
  partNumber: number;
  offset: number;
  length: number;
}

/** The byte ranges of a multipart upload; an empty file is one empty part. */
export function planParts(size: number, partSize: number): PartRange[] {
  const count = Math.max(1, Math.ceil(size / partSize));
  return Array.from({ length: count }, (_, i) => {
    const offset = i * partSize;
    return { partNumber: i + 1, offset, length: Math.max(0, Math.min(partSize, size - offset)) };
  });
}
