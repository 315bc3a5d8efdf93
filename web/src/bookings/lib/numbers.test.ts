import { describe, expect, it } from "vitest";
import { roundHalfUp } from "./numbers";

describe("roundHalfUp's direct route", () => {
  // The exact decimal route, kept here as the oracle the faster route must agree with.
  function exact(value: number, decimals: number): number {
    const decimal = Number(value.toPrecision(12));
    const [digits, exponent = "0"] = decimal.toExponential().split("e");
    const shifted = Number(`${digits}e${Number(exponent) + decimals}`);
    const rounded = Math.sign(shifted) * Math.round(Math.abs(shifted));
    const [rDigits, rExponent = "0"] = rounded.toExponential().split("e");
    return Number(`${rDigits}e${Number(rExponent) - decimals}`) + 0;
  }

  it("agrees with exact decimal rounding on sums, products and halves", () => {
    let seed = 7;
    const next = () => (seed = (seed * 16807) % 2147483647) / 2147483647;
    // Disagreements are gathered and compared once: 240,000 separate assertions made the
    // test slow enough to time out on a busy machine.
    const disagreements: string[] = [];
    for (let i = 0; i < 20_000; i++) {
      const cents = Math.round((next() - 0.3) * 1_000_000) / 100;
      const values = [cents, cents * 1.15, cents * 0.075, cents / 3, cents + 0.005, -cents * 2.3];
      for (const value of values) {
        for (const decimals of [0, 2]) {
          const fast = roundHalfUp(value, decimals);
          const oracle = exact(value, decimals);
          if (!Object.is(fast, oracle) && disagreements.length < 10)
            disagreements.push(`${value} to ${decimals}: ${fast} vs ${oracle}`);
        }
      }
    }
    expect(disagreements).toEqual([]);
  });
});
