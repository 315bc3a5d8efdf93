import { act, renderHook, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { jsonResponse, textResponse } from "../../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../../lib/testing/signed_in";
import { clearGalleryCaches } from "../../lib/gallery_caches";
import { forgetGalleryDetail } from "../lib/detail_cache";
import { useGalleryDetail } from "./use_gallery_detail";

const gallery = (id: string, title: string) => ({ _id: id, event_title: title, files: [] });

describe("useGalleryDetail", () => {
  let signedIn: SignedIn;
  let answers: Record<string, () => Response>;

  beforeEach(async () => {
    signedIn = await signInForTest();
    clearGalleryCaches();
    answers = {
      g1: () => jsonResponse(200, gallery("g1", "Ceremony")),
      g2: () => jsonResponse(200, gallery("g2", "Party")),
    };
    for (const id of ["g1", "g2"]) {
      signedIn.service.on("GET", `/selections/${id}`, () => answers[id]());
    }
  });
  afterEach(() => signedIn.restore());

  it("shows a cached gallery at once and keeps it when the background refresh fails", async () => {
    const first = renderHook(() => useGalleryDetail("g1"));
    await waitFor(() => expect(first.result.current.detail?.event_title).toBe("Ceremony"));
    first.unmount();

    let asked = 0;
    answers.g1 = () => {
      asked += 1;
      return textResponse(500, "down");
    };
    const again = renderHook(() => useGalleryDetail("g1"));
    expect(again.result.current.detail?.event_title).toBe("Ceremony");
    expect(again.result.current.isLoading).toBe(false);
    await waitFor(() => expect(asked).toBe(1));
    await waitFor(() => expect(again.result.current.isFetching).toBe(false));
    expect(again.result.current.error).toBeNull();
    expect(again.result.current.detail?.event_title).toBe("Ceremony");
  });

  it("keeps the shown copy when a refresh brings the same gallery, and takes a changed one", async () => {
    const first = renderHook(() => useGalleryDetail("g1"));
    await waitFor(() => expect(first.result.current.detail).not.toBeNull());
    const cached = first.result.current.detail;
    first.unmount();

    let asked = 0;
    answers.g1 = () => {
      asked += 1;
      return jsonResponse(200, gallery("g1", "Ceremony"));
    };
    const same = renderHook(() => useGalleryDetail("g1"));
    expect(same.result.current.detail).toBe(cached);
    await waitFor(() => expect(asked).toBe(1));
    await waitFor(() => expect(same.result.current.isFetching).toBe(false));
    expect(same.result.current.detail).toBe(cached);

    answers.g1 = () => jsonResponse(200, gallery("g1", "Ceremony and dinner"));
    await act(() => same.result.current.refresh());
    expect(same.result.current.detail?.event_title).toBe("Ceremony and dinner");
  });

  it("reports a failed first load, and never shows another gallery's detail", async () => {
    // Every render: the gallery asked for and the one shown.
    const shown: [string, string | undefined][] = [];
    const { result, rerender } = renderHook(
      ({ id }) => {
        const state = useGalleryDetail(id);
        shown.push([id, state.detail?._id]);
        return state;
      },
      { initialProps: { id: "g1" } },
    );
    await waitFor(() => expect(result.current.detail?._id).toBe("g1"));

    let release: () => void = () => undefined;
    const held = new Promise<void>((resolve) => (release = resolve));
    signedIn.service.on("GET", "/selections/g2", async () => {
      await held;
      return jsonResponse(200, gallery("g2", "Party"));
    });
    rerender({ id: "g2" });
    expect(result.current.detail).toBeNull();
    expect(result.current.isLoading).toBe(true);
    await act(async () => release());
    await waitFor(() => expect(result.current.detail?._id).toBe("g2"));
    expect(shown.filter(([id, detail]) => detail !== undefined && detail !== id)).toEqual([]);

    forgetGalleryDetail("g1");
    answers.g1 = () => textResponse(404, "Gallery not found");
    rerender({ id: "g1" });
    await waitFor(() => expect(result.current.error).toMatch(/not found/i));
    expect(result.current.detail).toBeNull();
  });

  it("answers reloads asked in a burst one at a time, and ends on the newest gallery", async () => {
    const { result } = renderHook(() => useGalleryDetail("g1"));
    await waitFor(() => expect(result.current.detail?.event_title).toBe("Ceremony"));

    // Each request sees the gallery as it is when it arrives; the answers come back when the test
    // lets them, the latest first, as a busy service can.
    let title = "Ceremony";
    let inFlight = 0;
    let most = 0;
    const held: (() => void)[] = [];
    signedIn.service.on("GET", "/selections/g1", () => {
      const seen = title;
      inFlight += 1;
      most = Math.max(most, inFlight);
      return new Promise<Response>((resolve) =>
        held.push(() => {
          inFlight -= 1;
          resolve(jsonResponse(200, gallery("g1", seen)));
        }),
      );
    });
    const answerAll = async () => {
      while (held.length > 0) {
        const waiting = held.splice(0).reverse();
        await act(async () => {
          for (const answer of waiting) {
            answer();
            await new Promise((resolve) => setTimeout(resolve, 5));
          }
        });
        await act(() => new Promise((resolve) => setTimeout(resolve, 5)));
      }
    };

    const reloads: Promise<void>[] = [];
    for (const next of ["Ceremony + 1 heart", "Ceremony + 2 hearts", "Ceremony + 3 hearts"]) {
      title = next;
      reloads.push(result.current.refresh());
      await act(() => new Promise((resolve) => setTimeout(resolve, 5)));
    }
    await answerAll();
    await act(() => Promise.all(reloads).then(() => undefined));
    expect(result.current.detail?.event_title).toBe("Ceremony + 3 hearts");
    expect(most).toBe(1);
    expect(signedIn.service.count("GET", "/selections/g1")).toBeLessThanOrEqual(3);
  });

  it("is emptied with the gallery list at a studio switch", async () => {
    const first = renderHook(() => useGalleryDetail("g1"));
    await waitFor(() => expect(first.result.current.detail).not.toBeNull());
    first.unmount();
    clearGalleryCaches();
    const again = renderHook(() => useGalleryDetail("g1"));
    expect(again.result.current.detail).toBeNull();
    expect(again.result.current.isLoading).toBe(true);
    await waitFor(() => expect(again.result.current.detail).not.toBeNull());
  });
});
