// Test doubles of the upload engine: a fake studio service and a fake native layer that keeps
// the files it was asked to write and send.
import { vi, type Mock } from "vitest";
import type { UploadFileInfo } from "../../lib";
import type { FakeShell } from "../../lib/native/testing";
import type { services } from "./upload_manager";
import type { UploadQueueItem } from "./upload_types";

export { forgetPostersInMemory, writeLocalThumbnail } from "../previews/video_posters";

export const MiB = 1024 * 1024;
export const RENDITION_NAMES = ["display", "locked_display", "thumb", "locked_thumb"];

// eslint-disable-next-line @typescript-eslint/no-explicit-any
type AnyAsync = (...args: any[]) => Promise<any>;

export type FakeServices = { [K in keyof typeof services]: Mock<AnyAsync> } & {
  presignBatches(): string[][];
};

const inAnHour = () => new Date(Date.now() + 3600_000).toISOString();

/** A studio service that presigns everything into upload session "up-1" of gallery "ev1". */
export function fakeServices(
  galleryNames: { files?: string[]; edited?: string[] } = {},
): FakeServices {
  let counter = 0;
  let multipart = 0;
  const presignUploads = vi.fn(async (batch: { files: UploadFileInfo[]; upload_id?: string }) => ({
    upload_id: batch.upload_id ?? "up-1",
    event_id: "ev1",
    booking_id: "bk1",
    booking_code: "CODE1",
    files: batch.files.map((f) => ({
      name: f.name,
      presigned_url: `http://127.0.0.1/storage/ev1/${f.name}?sig=${++counter}`,
      storage_key: `ev1/${f.name}`,
      expires_at: inAnHour(),
      upload_id: batch.upload_id ?? "up-1",
      mime_type: f.mime_type,
    })),
  }));
  const fake = {
    presignUploads,
    refreshUploadPresign: vi.fn(async (req: { storage_key?: string; name?: string }) => ({
      presigned_url: `http://127.0.0.1/storage/${req.storage_key ?? req.name}?fresh=${++counter}`,
      storage_key: req.storage_key ?? `ev1/${req.name}`,
      expires_at: inAnHour(),
    })),
    checkUploadedFiles: vi.fn(async () => ({ uploaded: [] as string[] })),
    initiateMultipartUpload: vi.fn(async (_ctx: unknown, file: UploadFileInfo) => ({
      upload_id: `mp-${++multipart}`,
      storage_key: `ev1/${file.name}`,
      part_size: 64 * MiB,
      event_id: "ev1",
      mime_type: file.mime_type,
    })),
    createVideoDirectUpload: vi.fn(async (_ctx: unknown, file: UploadFileInfo) => ({
      upload_url: `http://127.0.0.1/tus/${++counter}`,
      stream_uid: `uid-${counter}`,
      tus_threshold_bytes: 200 * MiB,
      upload_id: "up-1",
      event_id: "ev1",
      booking_id: "bk1",
      mime_type: file.mime_type,
    })),
    completeUpload: vi.fn(async () => undefined),
    abortMultipartUpload: vi.fn(async () => undefined),
    getSelection: vi.fn(async () => ({
      files: (galleryNames.files ?? []).map((file_name) => ({ file_name })),
      edited_files: (galleryNames.edited ?? []).map((file_name) => ({ file_name })),
      extra_files: [],
    })),
    presignRenditions: vi.fn(async (keys: string[]) => ({
      files: keys.map((storage_key) => ({
        storage_key,
        renditions: RENDITION_NAMES.map((name) => ({
          name,
          presigned_url: `http://127.0.0.1/r/${name}/${storage_key}`,
        })),
      })),
    })),
    completeRenditions: vi.fn(async () => undefined),
    presignBatches: () =>
      presignUploads.mock.calls.map(([batch]) => batch.files.map((f: UploadFileInfo) => f.name)),
  };
  return fake;
}

export interface FakeNative {
  /** Paths that exist on the fake disk. */
  files: Set<string>;
  removed: string[];
  /** Per file name, how long its metadata read takes (ms). */
  metadataDelay: Map<string, number>;
}

const stem = (path: string) => {
  const name = path.slice(path.lastIndexOf("/") + 1);
  const dot = name.lastIndexOf(".");
  return dot < 0 ? name : name.slice(0, dot);
};

let uid = 0;

/** Derivative and upload commands that answer like the native tier, on a fake disk. */
export function installFakeNative(shell: FakeShell): FakeNative {
  const state: FakeNative = { files: new Set(), removed: [], metadataDelay: new Map() };
  const temp = (name: string) => {
    const path = `/tmp/nobra_uploads/${name}_${++uid}.jpg`;
    state.files.add(path);
    return path;
  };
  const sent = (args: Record<string, unknown>) => ({
    file_id: args.fileId,
    success: true,
    error: null,
  });
  shell.handle("read_image_metadata_cmd", async (args) => {
    const name = String(args.filePath).split("/").pop()!;
    const delay = state.metadataDelay.get(name) ?? 0;
    if (delay) await new Promise((resolve) => setTimeout(resolve, delay));
    return {
      width: 6000,
      height: 4000,
      orientation: "landscape",
      captured_at: null,
      camera_id: "cam-1",
    };
  });
  shell.handle("compress_to_temp", (args) => ({
    temp_path: temp(stem(String(args.filePath))),
    size: 500_000,
    original_path: args.filePath,
  }));
  shell.handle("compress_proof_to_temp", (args) => ({
    temp_path: temp(`${stem(String(args.filePath))}_proof`),
    size: 200_000,
    original_path: args.filePath,
  }));
  shell.handle("make_renditions_to_temp", (args) =>
    RENDITION_NAMES.map((name) => ({
      name,
      temp_path: temp(`${stem(String(args.filePath))}_r-${name}`),
      size: 1000,
    })),
  );
  shell.handle("cleanup_temp_files", (args) => {
    for (const path of args.paths as string[]) {
      state.removed.push(path);
      state.files.delete(path);
    }
    return null;
  });
  shell.handle("path_exists", (args) => state.files.has(String(args.path)));
  shell.handle("upload_file", sent);
  shell.handle("upload_file_part", (args) => ({ ...sent(args), etag: `etag-${args.offset}` }));
  shell.handle("upload_video_tus", sent);
  shell.handle("upload_video_simple", sent);
  return state;
}

/** A queued photo of 1000 bytes under /shots with an address, for tests of queue states. */
export function queueItem(name: string, extra: Partial<UploadQueueItem> = {}): UploadQueueItem {
  return {
    id: `id-${name}`,
    name,
    path: `/shots/${name}`,
    size: 1000,
    presignedUrl: "http://127.0.0.1/s",
    contentType: "image/jpeg",
    status: "queued",
    bytesSent: 0,
    attempts: 0,
    uploadType: "edited",
    uploadMethod: "single",
    ...extra,
  };
}
