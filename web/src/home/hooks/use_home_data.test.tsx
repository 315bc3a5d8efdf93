import { act, renderHook, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import {
  clearHomeCache,
  clearQueryCache,
  fetchLeadCapture,
  peekLeadCapture,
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
});
