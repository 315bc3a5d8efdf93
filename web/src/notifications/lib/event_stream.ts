// The service's server-sent event stream, read over a streamed fetch so the bearer token can go
// in a header (an EventSource cannot send one).
import { API_BASE, endSessionIfCurrent, getAccessToken, refreshAccessToken } from "../../lib";

export type StreamEventHandler = (name: string, data: unknown, lastId: string | null) => void;

export interface EventStreamOptions {
  onOpen?: () => void;
  onError?: (error: Error) => void;
}

/**
 * Turns text chunks into events. Lines end at "\n" (a trailing "\r" is dropped); a chunk may end
 * anywhere, so an unfinished line waits for the next one.
 */
export function createEventStreamParser(onEvent: StreamEventHandler) {
  let buffer = "";
  let name = "message";
  let dataLines: string[] = [];
  let lastId: string | null = null;

  function dispatch(): void {
    if (dataLines.length === 0) {
      name = "message";
      return;
    }
    const text = dataLines.join("\n");
    const eventName = name;
    name = "message";
    dataLines = [];
    let data: unknown = text;
    try {
      data = JSON.parse(text);
    } catch {
      // Plain text stays text.
    }
    onEvent(eventName, data, lastId);
  }

  function readLine(line: string): void {
    if (line === "") return dispatch();
    if (line.startsWith(":")) return;
    if (line.startsWith("event:")) name = line.slice(6).trim();
    else if (line.startsWith("data:")) dataLines.push(line.slice(5).replace(/^\s+/, ""));
    else if (line.startsWith("id:")) lastId = line.slice(3).trim();
  }

  return {
    push(chunk: string): void {
      buffer += chunk;
      let end = buffer.indexOf("\n");
      while (end >= 0) {
        const line = buffer.slice(0, end);
        buffer = buffer.slice(end + 1);
        readLine(line.endsWith("\r") ? line.slice(0, -1) : line);
        end = buffer.indexOf("\n");
      }
    },
  };
}

export class StreamFailure extends Error {
  constructor(readonly status: number) {
    super(`SSE failed (${status})`);
  }
}

async function connect(path: string, token: string, signal: AbortSignal): Promise<Response> {
  return fetch(`${API_BASE}${path}`, {
    headers: { Authorization: `Bearer ${token}`, Accept: "text/event-stream" },
    cache: "no-store",
    signal,
  });
}

/**
 * Opens the stream and reads it until it ends; returns the function that closes it. A 401 forces
 * one token refresh; a second 401 ends the session as every other request does.
 */
export function openEventStream(
  path: string,
  onEvent: StreamEventHandler,
  options: EventStreamOptions = {},
): () => void {
  const controller = new AbortController();
  let closed = false;

  async function run(): Promise<void> {
    if (closed) return;
    let token = await getAccessToken();
    if (closed) return;
    // Without a token now there may be one later (a refresh after waking up): the owner's
    // reconnect covers it.
    if (!token) throw new Error("Not authenticated");
    let response = await connect(path, token, controller.signal);
    if (response.status === 401) {
      const refused = token;
      token = await refreshAccessToken().catch(() => null);
      if (token && token !== refused && !closed) {
        response = await connect(path, token, controller.signal);
      }
      if (response.status === 401) await endSessionIfCurrent(refused);
    }
    if (!response.ok || !response.body) throw new StreamFailure(response.status);
    options.onOpen?.();
    const parser = createEventStreamParser(onEvent);
    const reader = response.body.pipeThrough(new TextDecoderStream()).getReader();
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parser.push(value);
    }
    // The service never ends the stream on purpose: an end is a lost connection.
    throw new Error("SSE stream ended");
  }

  run().catch((error: unknown) => {
    if (closed) return;
    options.onError?.(error instanceof Error ? error : new Error(String(error)));
  });

  return () => {
    closed = true;
    controller.abort();
  };
}
