import { act, renderHook, screen, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import { jsonResponse } from "../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../lib/testing/signed_in";
import { ToastProvider } from "../../ui";
import { usePhotobookFlag } from "./use_photobook_flag";

const wrapper = ({ children }: { children: ReactNode }) => (
  <ToastProvider>{children}</ToastProvider>
);

describe("usePhotobookFlag", () => {
  let page: SignedIn;
  beforeEach(async () => {
    page = await signInForTest();
  });
  afterEach(() => page.restore());

  /** Holds each save until the test refuses it. */
  function heldSaves() {
    const refusals: (() => void)[] = [];
    const hold = () =>
      new Promise<Response>((resolve) =>
        refusals.push(() => resolve(jsonResponse(500, { message: "Not saved" }))),
      );
    for (const id of ["g1", "g2"]) page.service.on("PATCH", `/selections/${id}/settings`, hold);
    return refusals;
  }

  it("puts the flag back when the save fails", async () => {
    const refusals = heldSaves();
    const { result } = renderHook(() => usePhotobookFlag("g1"), { wrapper });
    act(() => result.current.setIntendedForAlbum(false));
    act(() => result.current.changeIntendedForAlbum("g1", true));
    expect(result.current.intendedForAlbum).toBe(true);
    await waitFor(() => expect(refusals).toHaveLength(1));
    act(() => refusals[0]());
    await waitFor(() => expect(result.current.intendedForAlbum).toBe(false));
    expect(await screen.findByText("Not saved")).toBeTruthy();
  });

  it("leaves the gallery opened meanwhile with its own flag when an earlier save fails", async () => {
    const refusals = heldSaves();
    const { result, rerender } = renderHook(({ id }) => usePhotobookFlag(id), {
      wrapper,
      initialProps: { id: "g1" },
    });
    act(() => result.current.setIntendedForAlbum(false));
    act(() => result.current.changeIntendedForAlbum("g1", true));
    await waitFor(() => expect(refusals).toHaveLength(1));
    rerender({ id: "g2" });
    act(() => result.current.setIntendedForAlbum(true));
    act(() => refusals[0]());
    expect(await screen.findByText("Not saved")).toBeTruthy();
    expect(result.current.intendedForAlbum).toBe(true);
  });
});
