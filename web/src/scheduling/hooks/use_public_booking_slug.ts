// The studio page's public slug, for the booking link; unknown (null) when it cannot be read.
import { useEffect, useState } from "react";
import { getPortfolio } from "../../lib";

export function usePublicBookingSlug(): string | null {
  const [slug, setSlug] = useState<string | null>(null);
  useEffect(() => {
    let live = true;
    getPortfolio()
      .then((portfolio) => {
        if (live) setSlug(portfolio.inquirySlug || null);
      })
      .catch(() => undefined);
    return () => {
      live = false;
    };
  }, []);
  return slug;
}
