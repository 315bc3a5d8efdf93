// Large byte arrays between the page and the shell travel over the page's own scheme, outside
// the script-message channel (which carries text only):
//  - a command answers {"$stream": ticket, "size": n}; the bytes are fetched once from
//    /__bytes/<ticket>, in a few ranges at once;
//  - bytes sent to a command above UPLOAD_THRESHOLD are PUT ahead in slices to an upload ticket,
//    and the command receives {"$upload": ticket}.
// Tickets are single use and bound to this window; the shell refuses everything else.

import { NativeError } from "./native_error";

export const BYTES_ROUTE = "nobra-app://localhost/__bytes/";
/** Byte arguments larger than this go ahead by upload ticket. */
export const UPLOAD_THRESHOLD = 1024 * 1024;
export const SLICE_SIZE = 16 * 1024 * 1024;
/** Slices in flight at once. */
export const PARALLEL_SLICES = 3;

export interface StreamRef {
  $stream: string;
  size: number;
}

export function isStreamRef(value: unknown): value is StreamRef {
  if (!value || typeof value !== "object" || Array.isArray(value)) return false;
  const record = value as Record<string, unknown>;
  return (
    typeof record.$stream === "string" &&
    typeof record.size === "number" &&
    Object.keys(record).length === 2
  );
}

type Fetch = typeof fetch;

/** Reads are fetched in ranges of this size, PARALLEL_RANGES at once: the engine reads each
 * response in small pieces, so one request alone is slow. */
export const RANGE_SIZE = 2 * 1024 * 1024;
export const PARALLEL_RANGES = 4;

/** Fetches a read ticket's bytes. */
export async function fetchStream(
  ref: StreamRef,
  fetchImpl: Fetch = fetch,
  rangeSize = RANGE_SIZE,
): Promise<Uint8Array> {
  const out = new Uint8Array(ref.size);
  const queue = slicePlan(ref.size, rangeSize);
  const fetchNext = async (): Promise<void> => {
    for (let next = queue.shift(); next; next = queue.shift()) {
      const [start, end] = next;
      const response = await fetchImpl(BYTES_ROUTE + ref.$stream, {
        headers: { Range: `bytes=${start}-${end - 1}` },
      });
      if (!response.ok)
        throw new NativeError("io", `Failed to receive bytes from the shell (${response.status})`);
      const bytes = new Uint8Array(await response.arrayBuffer());
      if (bytes.length !== end - start) {
        throw new NativeError(
          "io",
          `Failed to receive bytes from the shell (${bytes.length} of ${end - start})`,
        );
      }
      out.set(bytes, start);
    }
  };
  await Promise.all(Array.from({ length: PARALLEL_RANGES }, fetchNext));
  return out;
}

/** The [offset, end) slices of a payload of `size` bytes. */
export function slicePlan(size: number, sliceSize = SLICE_SIZE): [number, number][] {
  const slices: [number, number][] = [];
  for (let offset = 0; offset < size; offset += sliceSize) {
    slices.push([offset, Math.min(size, offset + sliceSize)]);
  }
  return slices;
}

/** Sends the bytes ahead to a fresh upload ticket and returns the ticket. */
export async function uploadBytes(
  bytes: Uint8Array,
  requestTicket: (size: number) => Promise<string>,
  fetchImpl: Fetch = fetch,
  sliceSize = SLICE_SIZE,
): Promise<string> {
  const ticket = await requestTicket(bytes.length);
  const queue = slicePlan(bytes.length, sliceSize);
  const sendNext = async (): Promise<void> => {
    for (let next = queue.shift(); next; next = queue.shift()) {
      const [start, end] = next;
      const response = await fetchImpl(`${BYTES_ROUTE}${ticket}?offset=${start}`, {
        method: "PUT",
        // A view of the caller's buffer, never shared memory.
        body: bytes.subarray(start, end) as Uint8Array<ArrayBuffer>,
      });
      if (!response.ok)
        throw new NativeError("io", `Failed to send bytes to the shell (${response.status})`);
    }
  };
  await Promise.all(Array.from({ length: PARALLEL_SLICES }, sendNext));
  return ticket;
}
