// Runs the local studio service: `tsx src/main.ts [--demo] [--port N]`.
// The port defaults to NOBRA_SERVICE_PORT, else 47800.
import { DEFAULT_PORT, startService } from "./service.ts";

function portFrom(args: string[]): number {
  const flag = args.indexOf("--port");
  const text = flag >= 0 ? args[flag + 1] : process.env.NOBRA_SERVICE_PORT;
  if (text === undefined || text === "") return DEFAULT_PORT;
  const port = Number(text);
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    throw new Error(`Not a port: ${text}`);
  }
  return port;
}

const args = process.argv.slice(2);
const service = await startService({
  port: portFrom(args),
  fixture: args.includes("--demo") ? "demo" : "base",
});

const stop = () => {
  service.close().then(
    () => process.exit(0),
    () => process.exit(1),
  );
};
process.on("SIGINT", stop);
process.on("SIGTERM", stop);
