// The catalog's progress banner: the level its number of items has reached and the next one.
import { rateCardTierProgress } from "../lib";

export interface RateCardTierBannerProps {
  total: number;
  currencyCode: string;
}

export function RateCardTierBanner({ total, currencyCode }: RateCardTierBannerProps) {
  const { tier, next, progress } = rateCardTierProgress(total);
  return (
    <section
      className="rounded-card bg-nobra-overlay p-4 ring-1 ring-nobra-border"
      data-testid="rate-card-tier-banner"
    >
      <p className="text-[11px] font-medium uppercase tracking-wide text-nobra-gray-400">
        Your catalog
      </p>
      <p className="mt-1 text-[15px] font-semibold">{tier.title}</p>
      <p className="text-[12px] text-nobra-gray-400">
        {tier.subtitle}
        {total > 0 && (
          <>
            {" · "}
            {total} {total === 1 ? "item" : "items"}
            {" · "}
            {currencyCode}
          </>
        )}
      </p>
      {next ? (
        <div className="mt-3">
          <div className="flex justify-between text-[11px] text-nobra-gray-400">
            <span>Next: {next.title}</span>
            <span className="tabular-nums">
              {total}/{next.from}
            </span>
          </div>
          <div className="mt-1 h-1.5 overflow-hidden rounded-full bg-nobra-overlay-hover">
            <div
              className="h-full rounded-full bg-nobra-primary"
              style={{ width: `${Math.round(progress * 100)}%` }}
              role="progressbar"
              aria-valuenow={Math.round(progress * 100)}
              aria-valuemin={0}
              aria-valuemax={100}
            />
          </div>
        </div>
      ) : (
        <p className="mt-3 text-[12px] text-nobra-primary">Max level — nice.</p>
      )}
    </section>
  );
}
