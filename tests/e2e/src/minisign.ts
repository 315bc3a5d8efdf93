// Signs test update packages with the TEST-ONLY key of tests/fixtures/update, in minisign's
// format, the way a release pipeline signs real ones with its own key.
import { createHash, createPrivateKey, sign } from "node:crypto";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { repoRoot } from "./app.ts";

interface TestKey {
  keyId: Buffer;
  privateKey: ReturnType<typeof createPrivateKey>;
}

function testKey(): TestKey {
  const text = readFileSync(
    join(repoRoot, "tests/fixtures/update/test-key.secret"),
    "utf8",
  );
  const raw = Buffer.from(text.split("\n")[1], "base64");
  const keyId = raw.subarray(2, 10);
  const seed = raw.subarray(10, 42);
  const publicKey = raw.subarray(42, 74);
  const privateKey = createPrivateKey({
    key: {
      kty: "OKP",
      crv: "Ed25519",
      d: seed.toString("base64url"),
      x: publicKey.toString("base64url"),
    },
    format: "jwk",
  });
  return { keyId, privateKey };
}

/** The release a signature vouches for: its signed comment names both. */
export interface SignedRelease {
  version: string;
  file: string;
  legacy?: boolean;
}

/**
 * The .minisig text for the data of this release; prehashed ("ED") unless asked for the
 * legacy "Ed".
 */
export function minisign(data: Buffer, options: SignedRelease): string {
  const { keyId, privateKey } = testKey();
  const message = options.legacy
    ? data
    : createHash("blake2b512").update(data).digest();
  const signature = sign(null, message, privateKey);
  const trusted =
    `timestamp:${Math.floor(Date.now() / 1000)}\tfile:${options.file}` +
    `\tversion:${options.version}`;
  const global = sign(
    null,
    Buffer.concat([signature, Buffer.from(trusted)]),
    privateKey,
  );
  const algorithm = Buffer.from(options.legacy ? "Ed" : "ED");
  return (
    "untrusted comment: signature from the nobra test key\n" +
    `${Buffer.concat([algorithm, keyId, signature]).toString("base64")}\n` +
    `trusted comment: ${trusted}\n` +
    `${global.toString("base64")}\n`
  );
}
