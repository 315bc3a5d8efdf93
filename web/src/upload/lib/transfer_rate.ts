// The transfer rate shown while uploading: a smoothed bytes-per-second figure, sampled at most
// every 0.3 s.
export interface RateSample {
  bytes: number;
  at: number;
  rate: number;
}

export const RATE_SAMPLE_SECONDS = 0.3;

export function nextRateSample(previous: RateSample | null, bytes: number, at: number): RateSample {
  if (!previous) return { bytes, at, rate: 0 };
  const seconds = (at - previous.at) / 1000;
  if (seconds <= RATE_SAMPLE_SECONDS) return previous;
  const instant = Math.max(0, bytes - previous.bytes) / seconds;
  return { bytes, at, rate: 0.7 * previous.rate + 0.3 * instant };
}
