import assert from "node:assert/strict";
import { type ChildProcess, execFile, spawn } from "node:child_process";
import { existsSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { createServer, type Server } from "node:net";
import { join } from "node:path";
import { describe, it } from "node:test";
import { promisify } from "node:util";
import { STATE_FILE_NAME } from "../src/persistence.ts";
import { type RunningService, startService } from "../src/service.ts";
import { api, control, sessionToken, useTemporaryDirs } from "./helpers.ts";

const SERVICE_DIR = new URL("..", import.meta.url).pathname;
const REPO_DIR = new URL("../../..", import.meta.url).pathname;
const run = promisify(execFile);

const folder = useTemporaryDirs();

const booking = (title: string) => ({
  clientId: "client-lena",
  services: [{ id: "svc-portrait" }],
  title,
  eventDate: "2027-08-01",
  allowConflict: true,
});

async function createBooking(service: RunningService, token: string, title: string) {
  const created = await api(service, "POST", "/bookings", { token, body: booking(title) });
  assert.equal(created.status, 201);
  return String(created.body._id);
}

async function until<T>(what: string, probe: () => T | null | undefined | false): Promise<T> {
  const deadline = Date.now() + 90_000;
  for (;;) {
    const value = probe();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`Timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

async function untilAsync(what: string, probe: () => Promise<boolean>): Promise<void> {
  const deadline = Date.now() + 90_000;
  while (!(await probe())) {
    if (Date.now() > deadline) throw new Error(`Timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

/** The service as `make run` starts it, in its own process; resolves once it listens. */
async function startProcess(dataDir: string): Promise<{ child: ChildProcess; url: string }> {
  const child = spawn(
    process.execPath,
    ["--import", "tsx", "src/main.ts", "--port", "0", "--data", dataDir],
    {
      cwd: SERVICE_DIR,
      stdio: ["ignore", "pipe", "inherit"],
    },
  );
  let output = "";
  child.stdout!.on("data", (chunk: Buffer) => (output += chunk.toString()));
  const url = await until(
    "the service to listen",
    () => /listening on (http:\/\/\S+)/.exec(output)?.[1],
  );
  return { child, url };
}

const exited = (child: ChildProcess) =>
  new Promise<void>((resolve) =>
    child.exitCode !== null ? resolve() : child.once("exit", () => resolve()),
  );

describe("kept state", () => {
  it("finds a booking made before a restart, and not after a fresh start", async () => {
    const dataDir = folder();
    const first = await startService({ port: 0, quiet: true, dataDir });
    const id = await createBooking(first, await sessionToken(first), "Kept — Family");
    await first.close();

    const second = await startService({ port: 0, quiet: true, dataDir });
    try {
      const read = await api(second, "GET", `/bookings/${id}`, {
        token: await sessionToken(second),
      });
      assert.equal(read.status, 200);
      assert.equal(read.body.title, "Kept — Family");
    } finally {
      await second.close();
    }

    const fresh = await startService({ port: 0, quiet: true, dataDir, fresh: true });
    try {
      const read = await api(fresh, "GET", `/bookings/${id}`, { token: await sessionToken(fresh) });
      assert.equal(read.status, 404);
    } finally {
      await fresh.close();
    }
  });

  it("loads the previous state after the process is killed in the middle of a save", async () => {
    const dataDir = folder();
    const statePath = join(dataDir, STATE_FILE_NAME);
    const { child, url } = await startProcess(dataDir);
    try {
      const service = { url, apiBase: `${url}/api` } as RunningService;
      const token = await sessionToken(service);
      const kept = await createBooking(service, token, "Before the cut");
      await until(
        "the first save",
        () => existsSync(statePath) && readFileSync(statePath, "utf8").includes(kept),
      );

      await control(service, "POST", "/persistence", { stallMs: 60_000 });
      // Answered only once saved, so this one never is: the process dies first.
      const cut = api(service, "POST", "/bookings", { token, body: booking("During the cut") });
      cut.catch(() => {});
      await untilAsync(
        "a save to be half-written",
        async () =>
          ((await control(service, "GET", "/persistence")) as { writing: boolean }).writing,
      );
      child.kill("SIGKILL");
      await exited(child);

      const restarted = await startService({ port: 0, quiet: true, dataDir });
      try {
        const again = await sessionToken(restarted);
        assert.equal(
          (await api(restarted, "GET", `/bookings/${kept}`, { token: again })).status,
          200,
        );
        const titles = (await api(restarted, "GET", "/bookings", { token: again })).body as {
          title: string;
        }[];
        assert.ok(!JSON.stringify(titles).includes("During the cut"));
      } finally {
        await restarted.close();
      }
    } finally {
      child.kill("SIGKILL");
    }
  });
});

describe("a taken port", () => {
  async function holdPort(): Promise<{ server: Server; port: number }> {
    const server = createServer((socket) => socket.end());
    await new Promise<void>((resolve) => server.listen(0, "127.0.0.1", resolve));
    const address = server.address();
    return { server, port: typeof address === "object" && address ? address.port : 0 };
  }

  async function failure(
    command: string,
    args: string[],
    options: { cwd: string; env?: NodeJS.ProcessEnv },
  ) {
    try {
      await run(command, args, { ...options, timeout: 60_000 });
    } catch (error) {
      const { code, stdout, stderr } = error as { code: number; stdout: string; stderr: string };
      return { code, stdout, stderr };
    }
    throw new Error(`${command} ${args.join(" ")} succeeded`);
  }

  it("ends the service with one clear line and a non-zero status", async () => {
    const { server, port } = await holdPort();
    try {
      const ended = await failure(
        process.execPath,
        ["--import", "tsx", "src/main.ts", "--memory", "--port", String(port)],
        {
          cwd: SERVICE_DIR,
        },
      );
      assert.equal(ended.code, 2);
      assert.equal(ended.stderr.trim().split("\n").length, 1);
      assert.match(ended.stderr, new RegExp(`port ${port} on 127\\.0\\.0\\.1 is already in use`));
    } finally {
      server.close();
    }
  });

  it("stops make run before the application opens", async () => {
    const { server, port } = await holdPort();
    const buildDir = folder();
    mkdirSync(buildDir, { recursive: true });
    writeFileSync(join(buildDir, "CMakeCache.txt"), `NOBRA_SERVICE_PORT:STRING=${port}\n`);
    // Were the application started, this stand-in would say so.
    writeFileSync(join(buildDir, "nobra"), "#!/bin/sh\necho opened\n", { mode: 0o755 });
    try {
      const ended = await failure("bash", [join(REPO_DIR, "scripts/run-app"), buildDir], {
        cwd: REPO_DIR,
        env: { ...process.env, DISPLAY: ":404" },
      });
      assert.notEqual(ended.code, 0);
      assert.equal(ended.stderr.trim().split("\n").length, 1);
      assert.match(ended.stderr, new RegExp(`port ${port} .*already in use`));
      assert.doesNotMatch(ended.stdout, /opened/);
    } finally {
      server.close();
    }
  });
});
