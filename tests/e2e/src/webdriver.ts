// A small W3C WebDriver client for WebKitWebDriver: only what the end-to-end tests use.
import { spawn, type ChildProcess } from "node:child_process";
import { createServer } from "node:net";

const ELEMENT_KEY = "element-6066-11e4-a52e-4f735466cecf";

export class WebDriverError extends Error {
  constructor(
    readonly error: string,
    message: string,
  ) {
    super(`${error}: ${message}`);
  }
}

async function freePort(): Promise<number> {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.listen(0, "127.0.0.1", () => {
      const address = server.address();
      server.close(() =>
        typeof address === "object" && address
          ? resolve(address.port)
          : reject(new Error("no port")),
      );
    });
  });
}

async function waitFor<T>(
  probe: () => Promise<T | undefined>,
  timeoutMs: number,
): Promise<T> {
  const deadline = Date.now() + timeoutMs;
  let lastError: unknown;
  while (Date.now() < deadline) {
    try {
      const value = await probe();
      if (value !== undefined) return value;
    } catch (error) {
      lastError = error;
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(
    `timed out after ${timeoutMs} ms${lastError ? `: ${String(lastError)}` : ""}`,
  );
}

export class Element {
  constructor(
    private readonly session: Session,
    readonly id: string,
  ) {}
  click() {
    return this.session.command("POST", `/element/${this.id}/click`, {});
  }
  text() {
    return this.session.command<string>("GET", `/element/${this.id}/text`);
  }
  sendKeys(text: string) {
    return this.session.command("POST", `/element/${this.id}/value`, { text });
  }
}

export class Session {
  constructor(
    private readonly base: string,
    readonly id: string,
  ) {}

  async command<T = unknown>(
    method: string,
    path: string,
    body?: unknown,
  ): Promise<T> {
    const response = await fetch(`${this.base}/session/${this.id}${path}`, {
      method,
      headers: { "Content-Type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const json = (await response.json()) as {
      value: T & { error?: string; message?: string };
    };
    if (!response.ok)
      throw new WebDriverError(
        json.value.error ?? "error",
        json.value.message ?? "",
      );
    return json.value;
  }

  url() {
    return this.command<string>("GET", "/url");
  }
  title() {
    return this.command<string>("GET", "/title");
  }
  execute<T = unknown>(script: string, ...args: unknown[]) {
    return this.command<T>("POST", "/execute/sync", { script, args });
  }
  /** Runs an async function body; resolve with the last argument's callback. */
  executeAsync<T = unknown>(script: string, ...args: unknown[]) {
    return this.command<T>("POST", "/execute/async", { script, args });
  }
  /** Evaluates a promise-returning expression in the page and returns what it resolves to. */
  evaluate<T = unknown>(expression: string, ...args: unknown[]): Promise<T> {
    return this.executeAsync<T>(
      `const done = arguments[arguments.length - 1];
       Promise.resolve((async (...args) => (${expression}))(...Array.from(arguments).slice(0, -1)))
         .then((value) => done({ ok: true, value }), (error) => done({ ok: false, error: error instanceof Error ? { name: error.name, message: error.message } : error }));`,
      ...args,
    ).then((result) => {
      const r = result as { ok: boolean; value?: T; error?: unknown };
      if (!r.ok)
        throw Object.assign(new Error("page rejected"), { rejection: r.error });
      return r.value as T;
    });
  }
  async find(css: string): Promise<Element> {
    const value = await this.command<Record<string, string>>(
      "POST",
      "/element",
      {
        using: "css selector",
        value: css,
      },
    );
    return new Element(this, value[ELEMENT_KEY]);
  }
  /** Waits until the element exists. */
  waitFor(css: string, timeoutMs = 10_000): Promise<Element> {
    return waitFor(() => this.find(css), timeoutMs);
  }
  /** Waits until the expression is truthy in the page and returns its value. */
  waitUntil<T>(expression: string, timeoutMs = 10_000): Promise<T> {
    return waitFor(async () => {
      const value = await this.execute<T>(`return (${expression});`);
      return value ? value : undefined;
    }, timeoutMs);
  }
  /** How long an async script may run before WebDriver gives up on it. */
  setScriptTimeout(ms: number) {
    return this.command("POST", "/timeouts", { script: ms });
  }
  screenshot() {
    return this.command<string>("GET", "/screenshot");
  }
  close() {
    return this.command("DELETE", "");
  }
}

export class Driver {
  private constructor(
    private readonly process: ChildProcess,
    readonly base: string,
    private readonly collected: { output: string },
  ) {}

  /** What the driver and the application it launched printed so far (the page's console too). */
  get output(): string {
    return this.collected.output;
  }

  /** Starts WebKitWebDriver with the environment the launched browser inherits. */
  static async start(env: NodeJS.ProcessEnv): Promise<Driver> {
    const port = await freePort();
    const child = spawn("WebKitWebDriver", [`--port=${port}`], {
      env,
      stdio: ["ignore", "pipe", "pipe"],
    });
    const driver = { output: "" };
    const collect = (chunk: Buffer) => {
      driver.output += chunk.toString();
      if (process.env.NOBRA_E2E_VERBOSE) process.stderr.write(chunk);
    };
    child.stdout?.on("data", collect);
    child.stderr?.on("data", collect);
    const base = `http://127.0.0.1:${port}`;
    await waitFor(
      async () => ((await fetch(`${base}/status`)).ok ? true : undefined),
      10_000,
    );
    return new Driver(child, base, driver);
  }

  async newSession(binary: string, args: string[]): Promise<Session> {
    const response = await fetch(`${this.base}/session`, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({
        capabilities: {
          alwaysMatch: { "webkitgtk:browserOptions": { binary, args } },
        },
      }),
    });
    const json = (await response.json()) as {
      value: { sessionId?: string; error?: string; message?: string };
    };
    if (!response.ok || !json.value.sessionId) {
      throw new WebDriverError(
        json.value.error ?? "error",
        json.value.message ?? "no session",
      );
    }
    return new Session(this.base, json.value.sessionId);
  }

  get pid(): number | undefined {
    return this.process.pid;
  }

  async stop(): Promise<void> {
    if (this.process.exitCode !== null) return;
    const exited = new Promise((resolve) => this.process.once("exit", resolve));
    this.process.kill("SIGTERM");
    await exited;
  }
}
