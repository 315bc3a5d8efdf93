import { act, renderHook } from "@testing-library/react";
import { jsonResponse } from "../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../lib/testing/signed_in";
import { EXTRACTION_TIME_LIMIT_MS, useRateCardImport } from "./use_rate_card_import";

let page: SignedIn;
beforeEach(async () => {
  page = await signInForTest();
});
afterEach(() => {
  vi.useRealTimers();
  page.restore();
});

const png = (name: string) => new File([new Uint8Array(4)], name, { type: "image/png" });

describe("useRateCardImport", () => {
  it("gives up on a reading that outlasts the time limit", async () => {
    vi.useFakeTimers();
    page.service.on("POST", "/extract/rate-card", () => new Promise<Response>(() => undefined));
    const { result } = renderHook(() => useRateCardImport(true));
    act(() => result.current.setFiles([png("a.png")]));
    await act(async () => {
      void result.current.extract();
      await vi.advanceTimersByTimeAsync(EXTRACTION_TIME_LIMIT_MS - 1);
    });
    expect(result.current.step).toBe("processing");
    await act(async () => {
      await vi.advanceTimersByTimeAsync(1);
    });
    expect(result.current.step).toBe("upload");
    expect(result.current.error).toBe("Could not read rate card");
    expect(result.current.files).toHaveLength(1);
  });

  it("cancels the reading when the dialog closes", async () => {
    let aborted = false;
    page.service.on("POST", "/extract/rate-card", () => new Promise<Response>(() => undefined));
    const realFetch = globalThis.fetch;
    vi.stubGlobal("fetch", (input: RequestInfo, init?: RequestInit) => {
      init?.signal?.addEventListener("abort", () => (aborted = true));
      return realFetch(input, init);
    });
    const { result, rerender } = renderHook(({ open }) => useRateCardImport(open), {
      initialProps: { open: true },
    });
    act(() => result.current.setFiles([png("a.png")]));
    await act(async () => {
      void result.current.extract();
      await Promise.resolve();
    });
    rerender({ open: false });
    expect(aborted).toBe(true);
  });

  it("keeps the earlier choice when a new one is refused, and saves only what stays ticked", async () => {
    page.service.on("POST", "/extract/rate-card", () =>
      jsonResponse(200, {
        services: [{ name: "Portraits", basePrice: 300 }],
        addOns: [{ name: "Extra hour", price: 120 }],
        resources: [{ name: "Loft", tiers: [{ label: "2 hours", basePrice: 120 }] }],
        pricingRules: [{ type: "deposit", text: "30%" }],
        currency: "EUR",
      }),
    );
    page.service.on("POST", "/extract/save", () =>
      jsonResponse(200, { services: [], addOns: [{}], rentals: [{}], pricingRules: [{}] }),
    );
    const { result } = renderHook(() => useRateCardImport(true));
    act(() => result.current.setFiles([png("a.png")]));
    act(() => result.current.setFiles([new File(["x"], "b.heic", { type: "image/heic" })]));
    expect(result.current.error).toBe("Use JPG, PNG, WebP, GIF, or a single PDF.");
    expect(result.current.files.map((f) => f.name)).toEqual(["a.png"]);

    await act(async () => result.current.extract());
    expect(result.current.step).toBe("review");
    act(() => result.current.toggle("packages", 0));
    let counts: unknown;
    await act(async () => {
      counts = await result.current.save();
    });
    expect(counts).toEqual({ services: 0, addOns: 1, rentals: 1, pricingRules: 1 });
    const saved = page.service.requests.find((r) => r.path === "/extract/save");
    expect(saved?.body).toMatchObject({ services: [], currency: "EUR" });
  });
});
