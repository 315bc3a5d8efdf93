// Open notification streams (server-sent events), by user: a notification published for a user
// goes out at once on each of that user's streams as an event named "notification".
import type { ServerResponse } from "node:http";

const KEEPALIVE_MS = 15_000;

interface Listener {
  userId: string;
  res: ServerResponse;
}

export class LiveNotifications {
  private listeners = new Set<Listener>();
  private sequence = 0;

  /** Keeps the answer open as an event stream until the client goes away. */
  open(userId: string, res: ServerResponse, headers: Record<string, string>): void {
    res.writeHead(200, {
      "Content-Type": "text/event-stream; charset=utf-8",
      "Cache-Control": "no-store",
      Connection: "keep-alive",
      "X-Accel-Buffering": "no",
      ...headers,
    });
    res.flushHeaders();
    res.write(": connected\n\n");
    const listener = { userId, res };
    this.listeners.add(listener);
    const keepalive = setInterval(() => res.write(": keepalive\n\n"), KEEPALIVE_MS);
    keepalive.unref();
    res.on("close", () => {
      clearInterval(keepalive);
      this.listeners.delete(listener);
    });
  }

  /** Sends the notification on every open stream of its user; answers how many got it. */
  publish(userId: string, notification: unknown): number {
    const id = ++this.sequence;
    const frame = `id: ${id}\nevent: notification\ndata: ${JSON.stringify(notification)}\n\n`;
    let sent = 0;
    for (const listener of this.listeners) {
      if (listener.userId !== userId) continue;
      listener.res.write(frame);
      sent += 1;
    }
    return sent;
  }

  openCount(userId?: string): number {
    return [...this.listeners].filter((l) => !userId || l.userId === userId).length;
  }

  closeAll(): void {
    for (const listener of this.listeners) listener.res.end();
    this.listeners.clear();
  }
}
