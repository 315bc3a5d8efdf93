// Runs the local studio service:
//   tsx src/main.ts [--demo] [--port N] [--data DIR] [--fresh] [--memory]
// The port defaults to NOBRA_SERVICE_PORT, else 47800. The state is kept in DIR (default
// NOBRA_SERVICE_DATA, else .data beside this package) and loaded at the next start; --fresh starts
// from the demo records again, --memory keeps nothing. A port that cannot be taken ends the run
// with one line on stderr and exit status 2.
import { fileURLToPath } from "node:url";
import { DEFAULT_PORT, HOST, startService } from "./service.ts";

const DEFAULT_DATA_DIR = fileURLToPath(new URL("../.data", import.meta.url));
export const PORT_TAKEN_EXIT = 2;

function valueOf(args: string[], flag: string): string | undefined {
  const at = args.indexOf(flag);
  return at >= 0 ? args[at + 1] : undefined;
}

function portFrom(args: string[]): number {
  const text = valueOf(args, "--port") ?? process.env.NOBRA_SERVICE_PORT;
  if (text === undefined || text === "") return DEFAULT_PORT;
  const port = Number(text);
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    throw new Error(`Not a port: ${text}`);
  }
  return port;
}

const args = process.argv.slice(2);
const port = portFrom(args);
const dataDir = args.includes("--memory")
  ? undefined
  : (valueOf(args, "--data") ?? (process.env.NOBRA_SERVICE_DATA || DEFAULT_DATA_DIR));

try {
  const service = await startService({
    port,
    fixture: args.includes("--demo") ? "demo" : "base",
    dataDir,
    fresh: args.includes("--fresh"),
  });
  const stop = () => {
    service.close().then(
      () => process.exit(0),
      () => process.exit(1),
    );
  };
  process.on("SIGINT", stop);
  process.on("SIGTERM", stop);
} catch (error) {
  const code = (error as NodeJS.ErrnoException).code;
  if (code === "EADDRINUSE" || code === "EACCES") {
    const why = code === "EADDRINUSE" ? "is already in use by another program" : "may not be used";
    console.error(
      `studio service: port ${port} on ${HOST} ${why}; stop that program or build with another NOBRA_SERVICE_PORT`,
    );
    process.exit(PORT_TAKEN_EXIT);
  }
  console.error(
    `studio service: could not start: ${error instanceof Error ? error.message : String(error)}`,
  );
  process.exit(1);
}
