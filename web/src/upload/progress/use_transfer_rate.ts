// The smoothed transfer rate of the running upload, updated as progress renders arrive.
import { useRef } from "react";
import { nextRateSample, type RateSample } from "../lib/transfer_rate";

export function useTransferRate(sentBytes: number): number {
  const sample = useRef<RateSample | null>(null);
  sample.current = nextRateSample(sample.current, sentBytes, performance.now());
  return sample.current.rate;
}
