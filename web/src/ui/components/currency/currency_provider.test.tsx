import { act, fireEvent, render, renderHook, screen, waitFor } from "@testing-library/react";
import { useState, type ReactNode } from "react";
import { jsonResponse } from "../../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../../lib/testing/signed_in";
import { getCurrentCurrency, setCurrentCurrency } from "../../lib/currency";
import { MoneyInput } from "../money_input/money_input";
import { CurrencyProvider, useCurrency } from "./currency_provider";

const SETTINGS = "/money/payment-settings";

describe("CurrencyProvider", () => {
  let page: SignedIn;
  beforeEach(async () => {
    page = await signInForTest();
  });
  afterEach(() => {
    page.restore();
    setCurrentCurrency("NGN");
  });

  const wrapperOf =
    (enabled: boolean, refreshToken = 0) =>
    ({ children }: { children: ReactNode }) => (
      <CurrencyProvider enabled={enabled} refreshToken={refreshToken}>
        {children}
      </CurrencyProvider>
    );

  it("loads the studio's currency in either spelling and binds the formatters to it", async () => {
    page.service.on("GET", SETTINGS, () => jsonResponse(200, { currency_code: "usd" }));
    const { result } = renderHook(() => useCurrency(), { wrapper: wrapperOf(true) });
    await waitFor(() => expect(result.current.currencyCode).toBe("USD"));
    expect(result.current.symbol).toBe("$");
    expect(result.current.formatMoney(1234.5)).toBe("$1,234.50");
    expect(result.current.formatCompact(12_400)).toBe("12k");
    expect(getCurrentCurrency()).toBe("USD");
  });

  it("never asks the service when disabled, and sets the default", async () => {
    setCurrentCurrency("GBP");
    const { result } = renderHook(() => useCurrency(), { wrapper: wrapperOf(false) });
    await waitFor(() => expect(result.current.currencyCode).toBe("NGN"));
    expect(getCurrentCurrency()).toBe("NGN");
    expect(page.service.requests).toHaveLength(0);
  });

  it.each([
    ["a failed request", () => jsonResponse(500, { error: "Down" })],
    ["settings without a currency", () => jsonResponse(200, { configured: true })],
    ["an answer that is not a record", () => jsonResponse(200, "GBP")],
  ])("falls back to NGN on %s", async (_name, answer) => {
    setCurrentCurrency("EUR");
    page.service.on("GET", SETTINGS, answer);
    const { result } = renderHook(() => useCurrency(), { wrapper: wrapperOf(true) });
    await waitFor(() => expect(getCurrentCurrency()).toBe("NGN"));
    expect(result.current.currencyCode).toBe("NGN");
  });

  it("reloads on refresh and on a new refresh token", async () => {
    let code = "usd";
    page.service.on("GET", SETTINGS, () => jsonResponse(200, { currencyCode: code }));
    function Harness() {
      const [token, setToken] = useState(0);
      return (
        <CurrencyProvider enabled refreshToken={token}>
          <button onClick={() => setToken((t) => t + 1)}>bump</button>
          <Probe />
        </CurrencyProvider>
      );
    }
    let refresh = async () => {};
    function Probe() {
      const currency = useCurrency();
      refresh = currency.refresh;
      return <output>{currency.currencyCode}</output>;
    }
    render(<Harness />);
    await waitFor(() => expect(screen.getByRole("status")).toHaveTextContent("USD"));
    code = "gbp";
    await act(() => refresh());
    expect(screen.getByRole("status")).toHaveTextContent("GBP");
    code = "kes";
    fireEvent.click(screen.getByText("bump"));
    await waitFor(() => expect(screen.getByRole("status")).toHaveTextContent("KES"));
    expect(page.service.count("GET", SETTINGS)).toBe(3);
  });

  it("lets the latest load win over an earlier answer that arrives late", async () => {
    const answers: ((code: string) => void)[] = [];
    page.service.on(
      "GET",
      SETTINGS,
      () =>
        new Promise<Response>((resolve) =>
          answers.push((code) => resolve(jsonResponse(200, { currencyCode: code }))),
        ),
    );
    const { result } = renderHook(() => useCurrency(), { wrapper: wrapperOf(true) });
    await waitFor(() => expect(answers).toHaveLength(1));
    let second = Promise.resolve();
    act(() => {
      second = result.current.refresh();
    });
    await waitFor(() => expect(answers).toHaveLength(2));
    await act(async () => {
      answers[1]("GBP");
      await second;
    });
    expect(result.current.currencyCode).toBe("GBP");
    await act(async () => {
      answers[0]("USD");
      await new Promise((resolve) => setTimeout(resolve, 10));
    });
    expect(result.current.currencyCode).toBe("GBP");
    expect(getCurrentCurrency()).toBe("GBP");
  });
});

describe("useCurrency outside a provider", () => {
  afterEach(() => setCurrentCurrency("NGN"));

  it("reads the current currency at call time", async () => {
    setCurrentCurrency("cad");
    const { result } = renderHook(() => useCurrency());
    expect(result.current.currencyCode).toBe("CAD");
    expect(result.current.formatMoney(10)).toBe("CA$10");
    await expect(result.current.refresh()).resolves.toBeUndefined();
  });
});

describe("MoneyInput", () => {
  afterEach(() => setCurrentCurrency("NGN"));

  function Field({ initial = "" }: { initial?: string }) {
    const [value, setValue] = useState(initial);
    return (
      <>
        <MoneyInput label="Deposit" value={value} onChange={setValue} hint="Paid up front" />
        <output>{value}</output>
      </>
    );
  }

  it("shows the currency symbol and grouped digits, and stores the bare amount", () => {
    setCurrentCurrency("KES");
    render(<Field initial="12345.6" />);
    const input = screen.getByLabelText("Deposit");
    expect(input).toHaveValue("12,345.6");
    expect(input).toHaveAttribute("inputmode", "decimal");
    expect(input).toHaveAttribute("placeholder", "0");
    expect(screen.getByText("KSh")).toBeInTheDocument();
    expect(screen.getByText("Paid up front")).toBeInTheDocument();
    fireEvent.change(input, { target: { value: "KSh1,234,567.891" } });
    expect(screen.getByRole("status")).toHaveTextContent(/^1234567\.89$/);
    expect(input).toHaveValue("1,234,567.89");
  });
});
