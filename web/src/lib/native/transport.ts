// The wire between the page and the native shell.
//
// Page to native: window.webkit.messageHandlers.nobra.postMessage(JSON text of {cmd, args})
// answers with the envelope {ok: true, value} or {ok: false, error: {code, message}}, which
// rejects with a NativeError.
// Native to page: the shell calls window.__nobraEvent({event, payload}) in each target window.
import { log } from "../log";
// Byte arrays: see byte_transfer.ts. The page always receives them as a Uint8Array.
import { fetchStream, isStreamRef, UPLOAD_THRESHOLD, uploadBytes } from "./byte_transfer";
import { NativeError, nativeErrorFrom } from "./native_error";

export type Envelope = { ok: true; value: unknown } | { ok: false; error: unknown };

export interface Transport {
  call(cmd: string, args: Record<string, unknown>): Promise<unknown>;
}

export interface NativeEvent<T = unknown> {
  event: string;
  payload: T;
}

type MessageHandler = {
  postMessage(message: string | { payload: string; buffers: string[] }): Promise<unknown>;
};

declare global {
  interface Window {
    webkit?: { messageHandlers?: Record<string, MessageHandler | undefined> };
    __nobraEvent?: (message: NativeEvent) => void;
  }
}

function shellHandler(): MessageHandler | undefined {
  return typeof window === "undefined" ? undefined : window.webkit?.messageHandlers?.nobra;
}

// Byte arrays cross the wire as {"$bytes": base64}: a few megabytes stay a few megabytes.
const BYTES_KEY = "$bytes";

type WithBase64 = Uint8Array & { toBase64?: () => string };

export function encodeBytes(bytes: Uint8Array): { [BYTES_KEY]: string } {
  // The engine's own encoder is some forty times faster than building a binary string.
  const native = (bytes as WithBase64).toBase64;
  if (typeof native === "function") return { [BYTES_KEY]: native.call(bytes) };
  let binary = "";
  const chunk = 0x8000;
  for (let i = 0; i < bytes.length; i += chunk) {
    binary += String.fromCharCode(...bytes.subarray(i, i + chunk));
  }
  return { [BYTES_KEY]: btoa(binary) };
}

export function decodeBytes(base64: string): Uint8Array {
  const binary = atob(base64);
  const out = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) out[i] = binary.charCodeAt(i);
  return out;
}

// Small byte arguments travel beside the JSON ({"$buffer": index} in the JSON) as base64 texts,
// which the shell decodes without parsing them as JSON; large ones are sent ahead by ticket.
async function encodeArgs(
  args: Record<string, unknown>,
  requestTicket: (size: number) => Promise<string>,
): Promise<{ json: string; buffers: string[] }> {
  const buffers: string[] = [];
  const out: Record<string, unknown> = {};
  for (const [key, value] of Object.entries(args)) {
    const bytes =
      value instanceof Uint8Array
        ? value
        : value instanceof ArrayBuffer
          ? new Uint8Array(value)
          : undefined;
    if (bytes && bytes.length > UPLOAD_THRESHOLD) {
      out[key] = { $upload: await uploadBytes(bytes, requestTicket) };
    } else if (bytes) {
      out[key] = { $buffer: buffers.length };
      buffers.push(encodeBytes(bytes)[BYTES_KEY]);
    } else {
      out[key] = value;
    }
  }
  return { json: JSON.stringify(out), buffers };
}

async function decodeValue(value: unknown): Promise<unknown> {
  if (isStreamRef(value)) return fetchStream(value);
  if (value && typeof value === "object" && !Array.isArray(value)) {
    const record = value as Record<string, unknown>;
    const keys = Object.keys(record);
    if (keys.length === 1 && keys[0] === BYTES_KEY && typeof record[BYTES_KEY] === "string") {
      return decodeBytes(record[BYTES_KEY]);
    }
  }
  return value;
}

/** The value of a reply, or its failure as a NativeError. */
export function openEnvelope(reply: unknown): Promise<unknown> {
  const envelope = (typeof reply === "string" ? JSON.parse(reply) : reply) as Envelope | null;
  if (envelope && envelope.ok) return decodeValue(envelope.value);
  throw nativeErrorFrom(envelope && !envelope.ok ? envelope.error : null);
}

async function post(handler: MessageHandler, cmd: string, json: string, buffers: string[]) {
  const payload = `{"cmd":${JSON.stringify(cmd)},"args":${json}}`;
  const reply = await handler.postMessage(buffers.length ? { payload, buffers } : payload);
  return openEnvelope(reply);
}

const shellTransport: Transport = {
  async call(cmd, args) {
    const handler = shellHandler();
    if (!handler) throw new NativeError("unavailable", "Not running inside the desktop shell");
    const requestTicket = async (size: number) =>
      (await post(handler, "bytes.upload", JSON.stringify({ size }), [])) as string;
    const { json, buffers } = await encodeArgs(args, requestTicket);
    return post(handler, cmd, json, buffers);
  },
};

let transport: Transport = shellTransport;

export function currentTransport(): Transport {
  return transport;
}

/** Swaps the transport (tests); returns a function that restores the previous one. */
export function setTransport(next: Transport): () => void {
  const previous = transport;
  transport = next;
  return () => {
    transport = previous;
  };
}

export function isDesktopShell(): boolean {
  return transport !== shellTransport || shellHandler() !== undefined;
}

// Event fan-out inside this window.
type Listener = (event: NativeEvent) => void;
const listeners = new Map<string, Set<Listener>>();

export function deliverEvent(message: NativeEvent): void {
  for (const listener of [...(listeners.get(message.event) ?? [])]) {
    try {
      listener(message);
    } catch (error) {
      log.error("native", `listener of ${message.event} failed`, error);
    }
  }
}

export function addListener(event: string, listener: Listener): () => void {
  let set = listeners.get(event);
  if (!set) {
    set = new Set();
    listeners.set(event, set);
  }
  set.add(listener);
  return () => {
    set.delete(listener);
    if (set.size === 0) listeners.delete(event);
  };
}

if (typeof window !== "undefined") {
  window.__nobraEvent = deliverEvent;
}
