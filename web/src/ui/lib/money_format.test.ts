import {
  CURRENCIES,
  CURRENCY_SYMBOLS,
  currencySymbol,
  getCurrentCurrency,
  isCustomCurrency,
  isFixedCurrencyRegion,
  isMobileMoneyRegion,
  regionCurrency,
  setCurrentCurrency,
} from "./currency";
import {
  formatAmount,
  formatAmountInput,
  formatCompactAmount,
  formatMoney,
  parseAmountInput,
  sanitizeAmountInput,
} from "./money_format";

const NBSP = "\u00a0";

afterEach(() => setCurrentCurrency("NGN"));

describe("formatMoney", () => {
  it.each([
    [1234.567, "usd", "$1,234.57"],
    [1234.5, "USD", "$1,234.50"],
    [1200, "USD", "$1,200"],
    [-25, "USD", "\u2212$25"],
    [-46.5, "EUR", "\u2212€46.50"],
    [178.5, "EUR", "€178.50"],
    [-0.001, "EUR", "€0"],
    [0, "NGN", "₦0"],
    [1234567.891, "NGN", "₦1,234,567.89"],
    [99.999, "GBP", "£100"],
    [1234.5, "EUR", "€1,234.50"],
    [1500, " kes ", "KSh1,500"],
    [2500.5, "GHS", "GH₵2,500.50"],
    [1234.5, "ZAR", `R1${NBSP}234,50`],
    [10, "CAD", "CA$10"],
    [10, "AUD", "A$10"],
    [1234.5, "JPY", "¥1,234.50"],
    [7, "ABCD", "ABCD7"],
  ])("%s in %j reads %j", (amount, code, expected) => {
    expect(formatMoney(amount, code)).toBe(expected);
  });

  it("formats in the current currency when no code is given", () => {
    expect(formatMoney(0)).toBe("₦0");
    setCurrentCurrency(" gbp ");
    expect(getCurrentCurrency()).toBe("GBP");
    expect(formatMoney(12.3)).toBe("£12.30");
    expect(formatAmount(1000)).toBe("£1,000");
  });

  it("keeps the current currency when given an empty code", () => {
    setCurrentCurrency("usd");
    setCurrentCurrency("  ");
    setCurrentCurrency(null);
    expect(getCurrentCurrency()).toBe("USD");
  });
});

describe("currencySymbol", () => {
  it("has a symbol for every selectable currency", () => {
    for (const { code } of CURRENCIES) {
      expect(currencySymbol(code.toLowerCase())).toBe(CURRENCY_SYMBOLS[code]);
    }
  });

  it.each([
    ["JPY", "¥"],
    ["XYZ", "XYZ"],
    ["ABCD", "ABCD"],
    ["12", "12"],
    ["", ""],
  ])("of %j outside the table is %j", (code, expected) => {
    expect(currencySymbol(code)).toBe(expected);
  });
});

describe("region and currency rules", () => {
  it.each([
    ["KE", "KES", true, true],
    ["NG", "NGN", true, false],
    ["GH", "GHS", true, true],
    ["ZA", "ZAR", true, false],
    ["ROW", "USD", false, false],
    ["US", null, true, false],
  ])("%s pays in %j (fixed %s, mobile money %s)", (region, currency, fixed, mobile) => {
    expect(regionCurrency(region)).toBe(currency);
    expect(isFixedCurrencyRegion(region)).toBe(fixed);
    expect(isMobileMoneyRegion(region)).toBe(mobile);
  });

  it.each([
    ["usd", false],
    [" NGN ", false],
    ["JPY", true],
    ["", true],
  ])("%j is a custom currency: %s", (code, expected) => {
    expect(isCustomCurrency(code)).toBe(expected);
  });
});

describe("formatCompactAmount", () => {
  it.each([
    [1_049_999, "1m"],
    [1_050_000, "1.1m"],
    [1_500_000, "1.5m"],
    [2_000_000, "2m"],
    [-1_050_000, "-1m"],
    [12_345_678, "12.3m"],
    [999_999, "1000k"],
    [12_400, "12k"],
    [1_000, "1k"],
    [-1_500, "-1k"],
    [1_500, "2k"],
    [999.4, "999"],
    [999.6, "1,000"],
    [-0.4, "0"],
    [0, "0"],
    [-999.6, "-1,000"],
  ])("%s reads %j", (amount, expected) => {
    expect(formatCompactAmount(amount)).toBe(expected);
  });
});

describe("amount input", () => {
  it.each([
    ["₦12,345.678", "12345.67"],
    ["1.", "1."],
    ["1.2.3", "1.23"],
    [".5", ".5"],
    ["abc", ""],
    ["", ""],
    ["-12", "12"],
    ["00012", "00012"],
    ["1 000,50", "100050"],
  ])("sanitises %j to %j", (text, expected) => {
    expect(sanitizeAmountInput(text)).toBe(expected);
  });

  it.each([
    ["12345.6", "12,345.6"],
    ["1234567", "1,234,567"],
    ["123", "123"],
    ["0001234", "0,001,234"],
    ["1000.", "1,000."],
    [".5", ".5"],
    ["$9,99.999", "999.99"],
    ["x", ""],
  ])("formats %j as %j", (text, expected) => {
    expect(formatAmountInput(text)).toBe(expected);
  });

  it.each([
    ["12,345.67", 12345.67],
    ["1.", 1],
    [".5", 0.5],
    ["0", 0],
    ["letters", null],
    [".", null],
    ["", null],
  ])("parses %j as %s", (text, expected) => {
    expect(parseAmountInput(text)).toBe(expected);
  });
});
