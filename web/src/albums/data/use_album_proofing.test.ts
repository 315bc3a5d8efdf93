import { act, cleanup, renderHook, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import * as lib from "../../lib";
import type { AlbumProofing } from "../../lib";
import { useAlbumProofing } from "./use_album_proofing";

vi.mock("../../lib", async (original) => ({
  ...(await original<typeof import("../../lib")>()),
  getAlbumProofing: vi.fn(),
  updateAlbumComment: vi.fn(),
}));

const api = vi.mocked(lib);
const later = <T>(value: T) => new Promise<T>((resolve) => setTimeout(() => resolve(value), 5));
const proofing = (): AlbumProofing => ({
  published: true,
  revision: 2,
  approval: { status: "pending" },
  comments: [{ id: "c1", status: "open", spread_index: 0 }],
});
const spreads = [{ id: "s1", layout: "x", frames: [] }] as never[];

beforeEach(() => {
  api.getAlbumProofing.mockImplementation(() => later(proofing()));
});
afterEach(() => {
  cleanup();
  vi.clearAllMocks();
});

describe("useAlbumProofing", () => {
  it("reads the state once at start and again when the window gains focus", async () => {
    const { result } = renderHook(() => useAlbumProofing("b1", "a1", spreads));
    await waitFor(() => expect(result.current.loading).toBe(false));
    expect(result.current.openCount).toBe(1);
    expect([...result.current.openCountBySpreadId]).toEqual([["s1", 1]]);
    act(() => void window.dispatchEvent(new Event("focus")));
    await waitFor(() => expect(api.getAlbumProofing).toHaveBeenCalledTimes(2));
  });

  it("reads nothing without an album", () => {
    renderHook(() => useAlbumProofing("b1", null, spreads));
    expect(api.getAlbumProofing).not.toHaveBeenCalled();
  });

  it("sets a comment back when the service refuses the change", async () => {
    api.updateAlbumComment.mockImplementation(() => Promise.reject(new Error("nope")));
    const { result } = renderHook(() => useAlbumProofing("b1", "a1", spreads));
    await waitFor(() => expect(result.current.loading).toBe(false));
    await act(async () => {
      await expect(result.current.setCommentStatus("c1", "resolved")).rejects.toThrow("nope");
    });
    expect(result.current.comments[0].status).toBe("open");
  });
});
