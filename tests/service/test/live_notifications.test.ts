import assert from "node:assert/strict";
import { beforeEach, describe, it } from "node:test";
import { api, control, useService } from "./helpers.ts";

const service = useService();
let token = "";

beforeEach(async () => {
  await control(service.current, "POST", "/reset");
  token = ((await control(service.current, "POST", "/sessions", {})) as { token: string }).token;
});

/** Reads server-sent events from an open answer, one parsed event at a time. */
function eventReader(body: ReadableStream<Uint8Array>) {
  const reader = body.getReader();
  const decoder = new TextDecoder();
  let buffer = "";
  return {
    async next(): Promise<{ event: string; data: unknown }> {
      for (;;) {
        const end = buffer.indexOf("\n\n");
        if (end >= 0) {
          const block = buffer.slice(0, end);
          buffer = buffer.slice(end + 2);
          const lines = block.split("\n").filter((l) => !l.startsWith(":"));
          if (lines.length === 0) continue;
          const event =
            lines
              .find((l) => l.startsWith("event:"))
              ?.slice(6)
              .trim() ?? "message";
          const data = lines
            .filter((l) => l.startsWith("data:"))
            .map((l) => l.slice(5).trimStart())
            .join("\n");
          return { event, data: JSON.parse(data) };
        }
        const { value, done } = await reader.read();
        if (done) throw new Error("The stream ended");
        buffer += decoder.decode(value, { stream: true });
      }
    },
    cancel: () => reader.cancel(),
  };
}

describe("live notifications", () => {
  it("sends a pushed notification on the user's open stream at once", async () => {
    const stream = await fetch(`${service.current.apiBase}/notifications/stream`, {
      headers: { Authorization: `Bearer ${token}`, Accept: "text/event-stream" },
    });
    assert.equal(stream.status, 200);
    assert.match(stream.headers.get("content-type") ?? "", /^text\/event-stream/);
    const events = eventReader(stream.body!);
    try {
      // Timed from the push's answer, so a slow request does not count, and the best of three
      // pushes, so a busy machine's pause does not either: an event held back (buffered, or sent
      // on a timer) arrives late every time.
      const latencies: number[] = [];
      let pushed = { notification: { id: "" }, streams: 0 };
      let note: Record<string, unknown> = {};
      for (let i = 0; i < 3; i += 1) {
        const arrival = events.next().then((event) => ({ ...event, at: performance.now() }));
        pushed = (await control(service.current, "POST", "/notifications", {
          notification: {
            type: "payment.received",
            title: "Payment received",
            meta: { amount: 90 },
          },
        })) as typeof pushed;
        const answered = performance.now();
        const { event, data, at } = await arrival;
        latencies.push(at - answered);
        assert.equal(event, "notification");
        note = data as Record<string, unknown>;
        assert.equal(note.id, pushed.notification.id);
      }
      assert.equal(pushed.streams, 1);
      const best = Math.min(...latencies);
      assert.ok(best < 100, `arrived after ${best.toFixed(0)} ms at best`);
      assert.equal(note.type, "payment.received");
      assert.equal(note.readAt, null);
      assert.deepEqual(note.meta, { amount: 90 });
      assert.equal("user_id" in note, false);

      // They are listed too, as newer than the notification the page knew last.
      const since = await api(service.current, "GET", "/notifications?since=note-3", { token });
      assert.equal(since.body.notifications.length, 3);
      assert.equal(since.body.notifications[0].id, pushed.notification.id);
    } finally {
      await events.cancel();
    }
  });

  it("refuses a stream without a valid token with 401", async () => {
    for (const authorization of [undefined, "Bearer not-a-token", `Bearer ${token}x`]) {
      const answer = await fetch(`${service.current.apiBase}/notifications/stream`, {
        headers: authorization ? { Authorization: authorization } : {},
      });
      assert.equal(answer.status, 401, String(authorization));
      await answer.body?.cancel();
    }
  });

  it("marks one read with its time and answers its fields; read-all marks the rest", async () => {
    const read = await api(service.current, "POST", "/notifications/note-3/read", { token });
    assert.equal(read.body.id, "note-3");
    assert.equal(typeof read.body.readAt, "string");
    const count = await api(service.current, "GET", "/notifications/unread-count", { token });
    assert.equal(count.body.count, 1);
    await api(service.current, "POST", "/notifications/read-all", { token });
    const after = await api(service.current, "GET", "/notifications/unread-count", { token });
    assert.equal(after.body.count, 0);
  });
});
