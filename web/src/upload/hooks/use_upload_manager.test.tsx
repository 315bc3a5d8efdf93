import { act, renderHook, waitFor } from "@testing-library/react";
import { installFakeShell, type FakeShell } from "../../lib/native/testing";
import { APP_STORE_FILE } from "../../lib";
import { UPLOAD_QUEUE_KEY } from "../lib/upload_types";
import { useUploadManager } from "./use_upload_manager";

let shell: FakeShell;

beforeEach(() => {
  shell = installFakeShell();
});
afterEach(() => shell.restore());

describe("useUploadManager", () => {
  it("shows a settled upload left from the last session and resets on clearQueue", async () => {
    const done = {
      id: "a",
      name: "a.jpg",
      path: "/a.jpg",
      size: 10,
      presignedUrl: "",
      contentType: "image/jpeg",
      status: "completed",
      bytesSent: 10,
      attempts: 0,
      uploadType: "edited",
      uploadMethod: "single",
    };
    shell.stores.set(APP_STORE_FILE, new Map([[UPLOAD_QUEUE_KEY, { files: [done], savedAt: 1 }]]));
    const { result, unmount } = renderHook(() => useUploadManager());
    expect(result.current.stats.total).toBe(0);
    await waitFor(() => expect(result.current.files).toHaveLength(1));
    expect(result.current).toMatchObject({ isComplete: true, isUploading: false });
    expect(result.current.stats).toMatchObject({ total: 1, completed: 1, sentBytes: 10 });
    await act(() => result.current.clearQueue());
    expect(result.current.files).toEqual([]);
    expect(result.current.isComplete).toBe(false);
    unmount();
  });
});
