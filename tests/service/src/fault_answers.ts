// Answers an injected fault in place of the request's own answer.
import type { IncomingMessage, ServerResponse } from "node:http";
import type { Fault } from "./faults.ts";
import { sendJson, sleep } from "./http.ts";
import type { LogEntry } from "./request_log.ts";
import type { ServiceState } from "./state.ts";

export type PendingEntry = Omit<LogEntry, "seq" | "status" | "handled" | "authorized">;

/** Applies the fault's delay, then its drop or status; true when it answered the request. */
export async function answerFault(
  state: ServiceState,
  fault: Fault | null,
  entry: PendingEntry,
  req: IncomingMessage,
  res: ServerResponse,
  headers: Record<string, string>,
): Promise<boolean> {
  if (!fault) return false;
  if (fault.delayMs) await sleep(fault.delayMs);
  if (fault.drop) {
    state.log.add({ ...entry, status: 0, handled: true, authorized: false, fault: fault.id });
    req.socket.destroy();
    return true;
  }
  if (fault.status) {
    sendJson(res, fault.status, fault.body ?? { error: "Injected fault" }, headers);
    state.log.add({
      ...entry,
      status: fault.status,
      handled: true,
      authorized: false,
      fault: fault.id,
    });
    return true;
  }
  return false;
}
