// A desktop notification service in the test's session bus (python-dbusmock's template) that
// records what the application sends it.
import { spawn, type ChildProcess } from "node:child_process";
import { gdbus } from "./desktop.ts";

const SERVICE = "org.freedesktop.Notifications";
const PATH = "/org/freedesktop/Notifications";

export const mockCall = (method: string) =>
  gdbus(
    "call",
    "--session",
    "--dest",
    SERVICE,
    "--object-path",
    PATH,
    "--method",
    `org.freedesktop.DBus.Mock.${method}`,
  );

/**
 * A notification service in the test's session bus (python-dbusmock's template); by default it
 * reads markup in the body, as most desktops' servers do.
 */
export async function startNotificationService(
  capabilities?: string,
): Promise<ChildProcess> {
  const parameters = capabilities
    ? ["--parameters", JSON.stringify({ capabilities })]
    : [];
  const child = spawn(
    "/usr/bin/python3",
    ["-m", "dbusmock", "--template", "notification_daemon", ...parameters],
    { stdio: "ignore" },
  );
  const deadline = Date.now() + 10_000;
  while (Date.now() < deadline) {
    if (
      await mockCall("GetCalls").then(
        () => true,
        () => false,
      )
    )
      return child;
    await new Promise((r) => setTimeout(r, 100));
  }
  child.kill();
  throw new Error("the notification service did not start");
}

export async function stopNotificationService(child: ChildProcess) {
  if (child.exitCode !== null || child.signalCode !== null) return;
  const exited = new Promise((resolve) => child.once("exit", resolve));
  child.kill();
  await exited;
}

/** The Notify calls the service received, as gdbus prints them. */
export async function notifyCalls(): Promise<string[]> {
  const calls = await mockCall("GetCalls");
  return calls.split("'Notify', [").slice(1);
}
