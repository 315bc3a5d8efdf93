// The processes of an application a bench started: each carries its home's data folder in its
// environment, which tells them from any other Nobra on the machine.
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";

/** A file under /proc, or nothing when the process ended or is not ours to read. */
export function readProcText(path: string): string | undefined {
  try {
    return readFileSync(path, "latin1");
  } catch {
    return undefined;
  }
}

/** The environment entry every process of the application started with this home carries. */
export const homeMarker = (home: string) =>
  `XDG_DATA_HOME=${join(home, "data")}\0`;

/** Ids of the running processes, as /proc lists them. */
export const processIds = () =>
  readdirSync("/proc")
    .filter((entry) => /^\d+$/.test(entry))
    .map(Number);

/** The web engine's page processes of the application started with this home. */
export function webProcessesOf(home: string): number[] {
  const marker = homeMarker(home);
  return processIds().filter(
    (pid) =>
      readProcText(`/proc/${pid}/comm`)?.startsWith("WebKitWebProces") &&
      readProcText(`/proc/${pid}/environ`)?.includes(marker),
  );
}
