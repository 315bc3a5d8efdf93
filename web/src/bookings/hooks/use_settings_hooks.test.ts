import { act, renderHook, waitFor } from "@testing-library/react";
import type { Calendar } from "../../lib";
import { jsonResponse, textResponse } from "../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../lib/testing/signed_in";
import { useAssignableMembers, useCalendars, defaultCalendarOf } from "./use_calendars";
import { useAddOns, useServices } from "./use_catalogue";
import { usePricingRules, useSelfMember } from "./use_self_member";
import { useTaxDefaults } from "./use_tax_defaults";

describe("catalogue, settings and team hooks", () => {
  let signedIn: SignedIn;
  beforeEach(async () => {
    signedIn = await signInForTest();
  });
  afterEach(() => signedIn.restore());
  const on = (method: string, path: string, answer: () => Response | Promise<Response>) =>
    signedIn.service.on(method, path, answer);

  it("loads services and add-ons, and keeps the list when a refresh fails", async () => {
    let fail = false;
    on("GET", "/services", () =>
      fail ? textResponse(500, "down") : jsonResponse(200, [{ _id: "s1", name: "Portrait" }]),
    );
    on("GET", "/add-ons", () => jsonResponse(200, [{ _id: "a1", name: "Album", price: 90 }]));
    const services = renderHook(() => useServices());
    const addOns = renderHook(() => useAddOns());
    expect(services.result.current.isLoading).toBe(true);
    await waitFor(() => expect(services.result.current.services).toHaveLength(1));
    await waitFor(() => expect(addOns.result.current.addOns).toHaveLength(1));
    fail = true;
    await act(() => services.result.current.refresh());
    expect(services.result.current.services).toHaveLength(1);
    expect(services.result.current.error).not.toBeNull();
  });

  it("uses the default tax without asking while disabled", async () => {
    const { result } = renderHook(() => useTaxDefaults(false));
    await act(async () => {});
    expect(result.current).toMatchObject({
      settings: { vat_rate: 0, tax_label: "VAT" },
      overtimeRounding: "up",
      isLoading: false,
      error: null,
    });
    expect(signedIn.service.count("GET", "/money/tax-settings")).toBe(0);
  });

  it("reads tax defaults and rounding; a failure falls back to the default tax only", async () => {
    let fail = false;
    on("GET", "/money/tax-settings", () =>
      fail
        ? textResponse(500, "")
        : jsonResponse(200, { vat_rate: 20, tax_label: "MwSt", overtime_rounding: "exact" }),
    );
    const { result } = renderHook(() => useTaxDefaults());
    await waitFor(() => expect(result.current.isLoading).toBe(false));
    expect(result.current.settings).toMatchObject({ vat_rate: 20, tax_label: "MwSt" });
    expect(result.current.overtimeRounding).toBe("exact");
    fail = true;
    await act(() => result.current.refresh());
    expect(result.current.settings).toEqual({ vat_rate: 0, tax_label: "VAT" });
    expect(result.current.overtimeRounding).toBe("exact");
    expect(result.current.error).toBeTruthy();
  });

  it.each([
    ["an active default", [{ id: "a" }, { id: "b", is_default: true }], "b"],
    ["only an archived default", [{ id: "a", is_default: true, archived: true }], null],
    ["no default", [{ id: "a" }], null],
  ])("finds the default calendar with %s", (_, calendars, expected) => {
    expect(defaultCalendarOf(calendars as Calendar[])).toBe(expected);
  });

  it("loads calendars, and gives an empty list without asking while disabled", async () => {
    on("GET", "/calendars", () =>
      jsonResponse(200, { calendars: [{ id: "cal1", name: "Main", is_default: true }] }),
    );
    const { result } = renderHook(() => useCalendars());
    await waitFor(() => expect(result.current.loading).toBe(false));
    expect(result.current.defaultCalendarId).toBe("cal1");
    const disabled = renderHook(() => useCalendars(false));
    expect(disabled.result.current).toMatchObject({ calendars: [], loading: false });
    expect(signedIn.service.count("GET", "/calendars")).toBe(1);
  });

  it("knows the assignable members of the current calendar only", async () => {
    let releaseFirst: () => void = () => {};
    on(
      "GET",
      "/calendars/slow/members",
      () =>
        new Promise<Response>((resolve) => {
          releaseFirst = () =>
            resolve(jsonResponse(200, { members: [], assignable_team_member_ids: ["old"] }));
        }),
    );
    on("GET", "/calendars/fast/members", () =>
      jsonResponse(200, { members: [], assignable_team_member_ids: ["m1", "m2"] }),
    );
    on("GET", "/calendars/broken/members", () => textResponse(500, "down"));
    const { result, rerender } = renderHook(({ id }) => useAssignableMembers(id), {
      initialProps: { id: "slow" },
    });
    expect(result.current.loading).toBe(true);
    rerender({ id: "fast" });
    await waitFor(() => expect(result.current.assignableIds).toEqual(["m1", "m2"]));
    await act(async () => releaseFirst());
    expect(result.current.assignableIds).toEqual(["m1", "m2"]);
    rerender({ id: "broken" });
    await waitFor(() => expect(result.current.loading).toBe(false));
    expect(result.current.assignableIds).toBeNull();
    rerender({ id: "" });
    expect(result.current).toEqual({ assignableIds: null, loading: false });
  });

  it.each([
    [{ _id: "u1", name: "  Ana  ", studioName: "North" }, "Ana"],
    [{ _id: "u1", name: "  ", studioName: " North Light " }, "North Light"],
    [{ _id: "u1" }, null],
  ])("names the signed-in member from %j", async (me, name) => {
    on("GET", "/me", () => jsonResponse(200, { ...me, avatarUrl: "https://a/p.jpg" }));
    const { result } = renderHook(() => useSelfMember());
    await waitFor(() => expect(result.current.loading).toBe(false));
    expect(result.current).toMatchObject({ userId: "u1", name, avatarUrl: "https://a/p.jpg" });
  });

  it("gives no member when the service fails", async () => {
    on("GET", "/me", () => textResponse(500, "down"));
    const { result } = renderHook(() => useSelfMember());
    await waitFor(() => expect(result.current.loading).toBe(false));
    expect(result.current).toMatchObject({ userId: null, name: null, avatarUrl: null });
  });

  it("keeps only pricing rules that carry a text", async () => {
    const rule = { type: "overtime", text: "Overtime", amount: 100, per: "hour" };
    on("GET", "/me", () =>
      jsonResponse(200, { _id: "u1", pricingRules: [rule, { type: "x" }, "text", null] }),
    );
    const { result } = renderHook(() => usePricingRules());
    await waitFor(() => expect(result.current.loading).toBe(false));
    expect(result.current.pricingRules).toEqual([rule]);
    on("GET", "/me", () => textResponse(500, ""));
    await act(() => result.current.refresh());
    expect(result.current.pricingRules).toEqual([]);
    expect(result.current.error).toBeTruthy();
  });
});
