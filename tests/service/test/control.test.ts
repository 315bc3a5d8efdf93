import assert from "node:assert/strict";
import { execFile, spawn } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { promisify } from "node:util";
import { createServer } from "node:net";
import { beforeEach, describe, it } from "node:test";
import { CONTROL_SECRET_HEADER, controlSecretPath } from "../src/control_secret.ts";
import { startService } from "../src/service.ts";
import { api, control, controlHeaders, signIn, useService } from "./helpers.ts";

const service = useService();

describe("control API", () => {
  beforeEach(() => control(service.current, "POST", "/reset"));

  it("injects a status fault for a number of requests, then lets them through", async () => {
    const { token } = await signIn(service.current);
    await control(service.current, "POST", "/faults", {
      method: "GET",
      path: "/me",
      status: 503,
      body: { error: "Maintenance" },
      times: 2,
    });
    const statuses = [];
    for (let i = 0; i < 3; i++)
      statuses.push((await api(service.current, "GET", "/me", { token })).status);
    assert.deepEqual(statuses, [503, 503, 200]);
    const faults = (await control(service.current, "GET", "/faults")) as { hits: number }[];
    assert.equal(faults[0].hits, 2);
  });

  it("lets a number of requests through before the fault applies", async () => {
    const { token } = await signIn(service.current);
    await control(service.current, "POST", "/faults", {
      method: "GET",
      path: "/me",
      status: 500,
      skip: 1,
      times: 2,
    });
    const statuses = [];
    for (let i = 0; i < 4; i++)
      statuses.push((await api(service.current, "GET", "/me", { token })).status);
    assert.deepEqual(statuses, [200, 500, 500, 200]);
  });

  it("matches faults by wildcard and method, and removes them", async () => {
    const fault = (await control(service.current, "POST", "/faults", {
      path: "/api/auth/*",
      status: 500,
    })) as { id: number };
    assert.equal((await api(service.current, "POST", "/auth/refresh", { body: {} })).status, 500);
    assert.equal((await api(service.current, "GET", "/me")).status, 401);
    await control(service.current, "DELETE", `/faults/${fault.id}`);
    assert.equal((await api(service.current, "POST", "/auth/refresh", { body: {} })).status, 401);
  });

  it("delays and drops requests", async () => {
    await control(service.current, "POST", "/faults", { path: "/me", delayMs: 150, times: 1 });
    const started = Date.now();
    assert.equal((await api(service.current, "GET", "/me")).status, 401);
    assert.ok(Date.now() - started >= 140);

    await control(service.current, "POST", "/faults", { path: "/auth/refresh", drop: true });
    await assert.rejects(api(service.current, "POST", "/auth/refresh", { body: {} }));
  });

  it("logs requests with secrets masked", async () => {
    await signIn(service.current);
    const log = (await control(service.current, "GET", "/log")) as {
      seq: number;
      method: string;
      path: string;
      status: number;
      body?: unknown;
    }[];
    assert.deepEqual(
      log.map((e) => [e.method, e.path, e.status]),
      [
        ["GET", "/api/auth/google/start", 302],
        ["POST", "/api/auth/exchange", 200],
      ],
    );
    assert.deepEqual(log[1].body, { code: "[redacted]" });
    const later = (await control(service.current, "GET", `/log?since=${log[0].seq}`)) as unknown[];
    assert.equal(later.length, 1);
  });

  it("logs the platform a request says it comes from", async () => {
    await control(service.current, "DELETE", "/log");
    await api(service.current, "GET", "/me", { headers: { "X-App-Platform": "desktop-linux" } });
    await api(service.current, "GET", "/me");
    const log = (await control(service.current, "GET", "/log")) as { platform?: string }[];
    assert.deepEqual(
      log.map((e) => e.platform),
      ["desktop-linux", undefined],
    );
  });

  it("seeds records by merging or replacing a collection", async () => {
    await control(service.current, "POST", "/seed", {
      collections: {
        users: [
          { _id: "user-ana", name: "Renamed" },
          { _id: "user-new", name: "New" },
        ],
      },
    });
    let users = (await control(service.current, "GET", "/data/users")) as {
      _id: string;
      name: string;
    }[];
    assert.deepEqual(
      users.map((u) => [u._id, u.name]),
      [
        ["user-ana", "Renamed"],
        ["user-ben", "Ben Okafor"],
        ["user-new", "New"],
      ],
    );
    await control(service.current, "POST", "/seed", {
      collections: { users: [{ _id: "only" }] },
      replace: true,
    });
    users = (await control(service.current, "GET", "/data/users")) as {
      _id: string;
      name: string;
    }[];
    assert.deepEqual(
      users.map((u) => u._id),
      ["only"],
    );
  });

  it("sets and moves the clock", async () => {
    const set = (await control(service.current, "POST", "/clock", { offsetMs: 1000 })) as {
      offsetMs: number;
    };
    assert.equal(set.offsetMs, 1000);
    const moved = (await control(service.current, "POST", "/clock", { advanceMs: 500 })) as {
      offsetMs: number;
    };
    assert.equal(moved.offsetMs, 1500);
  });

  it("mints sessions for a chosen user", async () => {
    const pair = (await control(service.current, "POST", "/sessions", { userId: "user-ben" })) as {
      token: string;
    };
    assert.equal(
      (await api(service.current, "GET", "/me", { token: pair.token })).body._id,
      "user-ben",
    );
  });
});

describe("who may call the control API", () => {
  beforeEach(() => control(service.current, "POST", "/reset"));

  const own = () => ({ [CONTROL_SECRET_HEADER]: service.current.controlSecret });
  // A web page can send these without asking first: a plain-text POST, no custom header.
  const refused: [string, () => Record<string, string>][] = [
    ["without the secret", () => ({})],
    ["with another secret", () => ({ [CONTROL_SECRET_HEADER]: "guessed" })],
    ["from another site, secret or not", () => ({ ...own(), Origin: "https://evil.example" })],
    ["from the application's page", () => ({ ...own(), Origin: "nobra-app://localhost" })],
    ["from an opaque origin", () => ({ ...own(), Origin: "null" })],
  ];

  for (const [who, headers] of refused) {
    it(`refuses requests ${who}, changing nothing`, async () => {
      await control(service.current, "POST", "/seed", {
        collections: { users: [{ _id: "kept" }] },
      });
      for (const [path, body] of [
        ["/reset", "{}"],
        ["/sessions", JSON.stringify({ userId: "user-ana" })],
        ["/seed", JSON.stringify({ collections: { users: [] }, replace: true })],
      ]) {
        const response = await fetch(`${service.current.url}/__control${path}`, {
          method: "POST",
          headers: { "Content-Type": "text/plain", ...headers() },
          body,
        });
        assert.equal(response.status, 403, path);
        assert.doesNotMatch(await response.text(), /token/, path);
      }
      const users = (await control(service.current, "GET", "/data/users")) as { _id: string }[];
      assert.ok(users.some((user) => user._id === "kept"));
    });
  }

  it("answers a caller with the secret and no origin, or the service's own", async () => {
    for (const origin of [undefined, service.current.url]) {
      const response = await fetch(`${service.current.url}/__control/health`, {
        headers: { ...own(), ...(origin ? { Origin: origin } : {}) },
      });
      assert.equal(response.status, 200, origin);
    }
  });

  it("makes a new secret each run, kept in an owner-only file until the run ends", async () => {
    const other = await startService({ port: 0, quiet: true });
    const file = controlSecretPath(other.port);
    try {
      assert.notEqual(other.controlSecret, service.current.controlSecret);
      assert.ok(other.controlSecret.length >= 32);
      assert.equal(readFileSync(file, "utf8"), other.controlSecret);
      assert.equal(statSync(file).mode & 0o777, 0o600);
      assert.equal(statSync(dirname(file)).mode & 0o077, 0);
    } finally {
      await other.close();
    }
    assert.throws(() => statSync(file), /ENOENT/);
  });
});

describe("CORS for the page origin", () => {
  it("answers the preflight with the headers the page sends", async () => {
    const response = await fetch(`${service.current.apiBase}/me`, {
      method: "OPTIONS",
      headers: {
        Origin: "nobra-app://localhost",
        "Access-Control-Request-Method": "GET",
        "Access-Control-Request-Headers": "authorization, x-app-platform",
      },
    });
    assert.equal(response.status, 204);
    assert.equal(response.headers.get("access-control-allow-origin"), "nobra-app://localhost");
    const allowed = response.headers.get("access-control-allow-headers") ?? "";
    for (const header of ["Authorization", "X-App-Platform", "X-App-Version", "Content-Type"]) {
      assert.ok(allowed.includes(header), header);
    }
  });

  it("allows the page origin on answers, and no other origin", async () => {
    const page = await api(service.current, "GET", "/me", {
      headers: { Origin: "nobra-app://localhost" },
    });
    assert.equal(page.headers.get("access-control-allow-origin"), "nobra-app://localhost");
    const other = await api(service.current, "GET", "/me", {
      headers: { Origin: "https://evil.test" },
    });
    assert.equal(other.headers.get("access-control-allow-origin"), null);
  });
});

async function freePort(): Promise<number> {
  return new Promise((resolve) => {
    const server = createServer().listen(0, "127.0.0.1", () => {
      const { port } = server.address() as { port: number };
      server.close(() => resolve(port));
    });
  });
}

describe("entry point", () => {
  it("serves the demo data on the port from the environment", async () => {
    const port = await freePort();
    const child = spawn(process.execPath, ["--import", "tsx", "src/main.ts", "--demo"], {
      env: { ...process.env, NOBRA_SERVICE_PORT: String(port) },
      stdio: ["ignore", "pipe", "inherit"],
    });
    try {
      await new Promise<void>((resolve, reject) => {
        child.stdout.on("data", (chunk: Buffer) => {
          if (chunk.toString().includes("listening")) resolve();
        });
        child.once("exit", () => reject(new Error("service exited")));
      });
      const url = `http://127.0.0.1:${port}`;
      const users = (await (
        await fetch(`${url}/__control/data/users`, { headers: controlHeaders({ url }) })
      ).json()) as unknown[];
      assert.equal(users.length, 3);
    } finally {
      child.kill("SIGTERM");
    }
  });
  it("lets make run open the application once its own service answers", async () => {
    const repoDir = new URL("../../..", import.meta.url).pathname;
    const buildDir = mkdtempSync(join(tmpdir(), "studio-run-app-"));
    const dataDir = mkdtempSync(join(tmpdir(), "studio-run-app-data-"));
    writeFileSync(
      join(buildDir, "CMakeCache.txt"),
      `NOBRA_SERVICE_PORT:STRING=${await freePort()}\n`,
    );
    // Were the application started, this stand-in would say so.
    writeFileSync(join(buildDir, "nobra"), "#!/bin/sh\necho opened\n", { mode: 0o755 });
    try {
      const { stdout } = await promisify(execFile)(
        "bash",
        [join(repoDir, "scripts/run-app"), buildDir],
        {
          cwd: repoDir,
          env: { ...process.env, DISPLAY: ":404", NOBRA_SERVICE_DATA: dataDir },
          timeout: 100_000,
        },
      );
      assert.match(stdout, /opened/);
    } finally {
      rmSync(buildDir, { recursive: true, force: true });
      rmSync(dataDir, { recursive: true, force: true });
    }
  });
});
