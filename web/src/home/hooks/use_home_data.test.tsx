import { act, renderHook, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import {
  clearHomeCache,
  clearQueryCache,
  fetchLeadCapture,
  peekLeadCapture,
  setBookingGroup,
  setLeadCapture,
} from "../../lib";
import { jsonResponse } from "../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../lib/testing/signed_in";
import { ToastProvider } from "../../ui";
import { useHomeData } from "./use_home_data";
import { useLeadChannels } from "./use_lead_channels";

const wrapper = ({ children }: { children: ReactNode }) => (
  <ToastProvider>{children}</ToastProvider>
);

function useHome() {
  const data = useHomeData();
  return { data, actions: useLeadChannels(data) };
}

describe("home data refreshed in the background", () => {
  let signedIn: SignedIn;

  beforeEach(async () => {
    clearHomeCache();
    clearQueryCache();
    signedIn = await signInForTest();
  });
  afterEach(() => {
    signedIn.restore();
    clearHomeCache();
  });

  it("keeps the inquiry switch as saved when the refresh begun before the save lands after it", async () => {
    // A return to Home: the switch shows from the cache while the refresh is under way.
    setLeadCapture({ inquiryEnabled: false });
    let answerRefresh!: () => void;
    signedIn.service.on(
      "GET",
      "/lead-capture",
      () =>
        new Promise((answer) => {
          answerRefresh = () => answer(jsonResponse(200, { inquiryEnabled: false }));
        }),
    );
    signedIn.service.on("PATCH", "/lead-capture", async () => {
      await new Promise((resolve) => setTimeout(resolve, 5));
      return jsonResponse(200, { inquiryEnabled: true });
    });

    const hook = renderHook(useHome, { wrapper });
    await waitFor(() => expect(signedIn.service.count("GET", "/lead-capture")).toBe(1));
    await act(() => hook.result.current.actions.toggleInquiry(true));
    expect(hook.result.current.data.leadCapture?.inquiryEnabled).toBe(true);

    // The older answer arrives last; the page's refresh is the load this call joins.
    await act(async () => {
      const refresh = fetchLeadCapture();
      answerRefresh();
      await refresh;
    });
    expect(hook.result.current.data.leadCapture?.inquiryEnabled).toBe(true);
    expect(peekLeadCapture()?.inquiryEnabled).toBe(true);
    hook.unmount();
  });

  it("starts all seven refreshes before any of them answers", async () => {
    const held: (() => void)[] = [];
    const hold = (body: unknown) => () =>
      new Promise<Response>((answer) => held.push(() => answer(jsonResponse(200, body))));
    const paths = [
      "/bookings",
      "/integrations",
      "/integrations/channels",
      "/lead-capture",
      "/money/dashboard",
      "/leads",
      "/selections",
    ];
    for (const path of paths)
      signedIn.service.on("GET", path, hold(path === "/selections" ? { items: [] } : []));

    const hook = renderHook(useHomeData);
    await waitFor(() => expect(held).toHaveLength(7));
    expect(paths.map((path) => signedIn.service.count("GET", path))).toEqual([1, 1, 1, 1, 1, 1, 1]);
    expect(hook.result.current.upcomingLoading).toBe(true);
    await act(async () => held.forEach((answer) => answer()));
    await waitFor(() => expect(hook.result.current.upcomingLoading).toBe(false));
    hook.unmount();
  });

  it("shows cached shoots at once, without a loading state, and takes the refresh when it lands", async () => {
    const dated = (id: string) => ({ _id: id, status: "confirmed", eventDate: "2099-01-01" });
    setBookingGroup("upcoming", [dated("cached")]);
    signedIn.service.on("GET", "/bookings", async () => {
      await new Promise((resolve) => setTimeout(resolve, 5));
      return jsonResponse(200, [dated("fresh")]);
    });
    const hook = renderHook(useHomeData);
    expect(hook.result.current.upcomingLoading).toBe(false);
    expect(hook.result.current.upcoming.map((b) => b._id)).toEqual(["cached"]);
    await waitFor(() => expect(hook.result.current.upcoming.map((b) => b._id)).toEqual(["fresh"]));
    hook.unmount();
  });
});
