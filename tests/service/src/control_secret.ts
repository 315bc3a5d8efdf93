// The secret the control API asks for. Each run makes its own and keeps it in a file only its
// user can read, named after the port, so tests and scripts that start or find the service can
// read it while a web site in a browser on the same machine cannot. scripts/run-app finds the
// same file by the same rule.
import { randomBytes, timingSafeEqual } from "node:crypto";
import { lstatSync, mkdirSync, readFileSync, renameSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

/** The request header that carries the secret. */
export const CONTROL_SECRET_HEADER = "X-Control-Secret";

function userId(): number {
  return process.getuid?.() ?? 0;
}

/** The owner-only folder of the secret files: in the user's runtime folder, else the temp folder. */
export function controlSecretDir(): string {
  const base = process.env.XDG_RUNTIME_DIR || tmpdir();
  return join(base, `nobra-studio-service-${userId()}`);
}

export function controlSecretPath(port: number): string {
  return join(controlSecretDir(), `control-${port}.secret`);
}

/** Makes the folder when missing; refuses one another user made or others may enter. */
function ownFolder(): string {
  const dir = controlSecretDir();
  mkdirSync(dir, { recursive: true, mode: 0o700 });
  const info = lstatSync(dir);
  if (!info.isDirectory() || info.uid !== userId() || (info.mode & 0o077) !== 0) {
    throw new Error(`${dir} is not a folder only this user can enter`);
  }
  return dir;
}

export function newControlSecret(): string {
  return randomBytes(32).toString("base64url");
}

/** Keeps the secret for the service on this port; answers the file's path. */
export function writeControlSecret(port: number, secret: string): string {
  ownFolder();
  const path = controlSecretPath(port);
  const temp = `${path}.${process.pid}.tmp`;
  rmSync(temp, { force: true });
  writeFileSync(temp, secret, { mode: 0o600, flag: "wx" });
  renameSync(temp, path);
  return path;
}

/** The secret of the service on this port; throws when none is kept. */
export function readControlSecret(port: number): string {
  return readFileSync(controlSecretPath(port), "utf8").trim();
}

/** Removes the file, unless a later run on the same port has replaced it. */
export function removeControlSecret(port: number, secret: string): void {
  try {
    if (readControlSecret(port) === secret) rmSync(controlSecretPath(port), { force: true });
  } catch {
    // Already gone.
  }
}

export function secretMatches(given: string | string[] | undefined, secret: string): boolean {
  if (typeof given !== "string") return false;
  const a = Buffer.from(given);
  const b = Buffer.from(secret);
  return a.length === b.length && timingSafeEqual(a, b);
}
