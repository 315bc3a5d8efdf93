import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { albumDocumentToServer } from "../../model";
import { jsonResponse } from "../../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../../lib/testing/signed_in";
import { useAlbumEditorDocument } from "../../editor";
import { editorDocument } from "../../editor/fixtures";
import { REFINEMENT_POLL_MS, useAiQualityRefinement } from "./use_ai_quality_refinement";

describe("useAiQualityRefinement", () => {
  let signedIn: SignedIn;
  beforeEach(async () => {
    signedIn = await signInForTest();
    vi.useFakeTimers();
  });
  afterEach(() => {
    vi.useRealTimers();
    signedIn.restore();
  });

  const generated = {
    ...editorDocument(2),
    generatedAt: "2026-06-01T10:00:00Z",
    qualityStatus: "pending",
  };

  function mount(toast = vi.fn()) {
    const hook = renderHook(() => {
      const editor = useAlbumEditorDocument(generated, { recordAction: () => undefined });
      useAiQualityRefinement({ editor, busy: false, mod: "Ctrl+", toast });
      return editor;
    });
    return { ...hook, toast };
  }

  it("reads the draft every 3 s until its review ends, then keeps the final status", async () => {
    const answers = ["pending", "pending", "ok"];
    const reads = vi.fn(() =>
      jsonResponse(200, {
        ...albumDocumentToServer(generated),
        generated_at: generated.generatedAt,
        quality_status: answers.shift(),
      }),
    );
    signedIn.service.on(
      "GET",
      `/bookings/${generated.bookingId}/albums/${generated.albumId}`,
      reads,
    );
    const { result, toast } = mount();
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(reads).toHaveBeenCalledTimes(1);
    await act(() => vi.advanceTimersByTimeAsync(REFINEMENT_POLL_MS));
    expect(reads).toHaveBeenCalledTimes(2);
    await act(() => vi.advanceTimersByTimeAsync(REFINEMENT_POLL_MS));
    expect(reads).toHaveBeenCalledTimes(3);
    expect(result.current.doc.qualityStatus).toBe("ok");
    expect(result.current.canUndo).toBe(false);
    await act(() => vi.advanceTimersByTimeAsync(5 * REFINEMENT_POLL_MS));
    expect(reads).toHaveBeenCalledTimes(3);
    expect(toast).not.toHaveBeenCalled();
  });

  it("stops without a change when the service holds another generation", async () => {
    const reads = vi.fn(() =>
      jsonResponse(200, {
        ...albumDocumentToServer(generated),
        generated_at: "2026-07-01T00:00:00Z",
      }),
    );
    signedIn.service.on(
      "GET",
      `/bookings/${generated.bookingId}/albums/${generated.albumId}`,
      reads,
    );
    const { result } = mount();
    await act(() => vi.advanceTimersByTimeAsync(4 * REFINEMENT_POLL_MS));
    expect(reads).toHaveBeenCalledTimes(1);
    expect(result.current.doc.qualityStatus).toBe("pending");
  });
});
