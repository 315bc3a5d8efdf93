// Who the signed-in user is, as a team member picker shows them, and the studio's pricing rules.
import { useCallback, useEffect, useState } from "react";
import { getMe } from "../../lib";
import type { PricingRule } from "../lib/quote_rules";
import { errorText } from "../../ui";

export interface SelfMember {
  userId: string | null;
  name: string | null;
  avatarUrl: string | null;
  loading: boolean;
}

const nonBlank = (value: unknown) =>
  typeof value === "string" && value.trim() ? value.trim() : null;

export function useSelfMember(enabled = true): SelfMember {
  const [self, setSelf] = useState<Omit<SelfMember, "loading">>({
    userId: null,
    name: null,
    avatarUrl: null,
  });
  const [loading, setLoading] = useState(enabled);

  useEffect(() => {
    if (!enabled) {
      setLoading(false);
      return;
    }
    let live = true;
    setLoading(true);
    getMe().then(
      (me) => {
        if (!live) return;
        setSelf({
          userId: me._id || null,
          name: nonBlank(me.name) ?? nonBlank(me.studioName),
          avatarUrl: me.avatarUrl || null,
        });
        setLoading(false);
      },
      () => {
        if (!live) return;
        setSelf({ userId: null, name: null, avatarUrl: null });
        setLoading(false);
      },
    );
    return () => {
      live = false;
    };
  }, [enabled]);

  return { ...self, loading };
}

/** Rules the service keeps; anything without a text is not a rule. */
function pricingRulesOf(value: unknown): PricingRule[] {
  if (!Array.isArray(value)) return [];
  return value.filter(
    (rule): rule is PricingRule =>
      typeof rule === "object" && rule !== null && typeof (rule as PricingRule).text === "string",
  );
}

export function usePricingRules(enabled = true): {
  pricingRules: PricingRule[];
  loading: boolean;
  error: string | null;
  refresh(): Promise<void>;
} {
  const [pricingRules, setPricingRules] = useState<PricingRule[]>([]);
  const [loading, setLoading] = useState(enabled);
  const [error, setError] = useState<string | null>(null);

  const refresh = useCallback(async () => {
    if (!enabled) return;
    setLoading(true);
    setError(null);
    try {
      setPricingRules(pricingRulesOf((await getMe()).pricingRules));
    } catch (failure) {
      setPricingRules([]);
      setError(errorText(failure, "Could not load pricing rules"));
    } finally {
      setLoading(false);
    }
  }, [enabled]);

  useEffect(() => {
    if (enabled) {
      void refresh();
      return;
    }
    setPricingRules([]);
    setLoading(false);
    setError(null);
  }, [enabled, refresh]);

  return { pricingRules, loading, error, refresh };
}
