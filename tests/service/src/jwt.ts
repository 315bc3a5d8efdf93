// HS256 JSON Web Tokens for the access token (RFC 7519), signed with a per-run secret.
import { createHmac, randomBytes, timingSafeEqual } from "node:crypto";

export interface AccessClaims {
  sub: string;
  name?: string;
  studio?: string;
  email?: string;
  iat: number;
  exp: number;
  jti: string;
}

const encode = (value: unknown) => Buffer.from(JSON.stringify(value)).toString("base64url");

export class TokenSigner {
  private secret = randomBytes(32);

  /** A new secret: every token signed before is refused from now on. */
  rotate(): void {
    this.secret = randomBytes(32);
  }

  /** The secret as text, so a saved service keeps its sessions across a restart. */
  exportSecret(): string {
    return this.secret.toString("base64");
  }

  importSecret(text: string): void {
    const bytes = Buffer.from(text, "base64");
    if (bytes.length === 32) this.secret = bytes;
  }

  sign(claims: AccessClaims): string {
    const head = `${encode({ alg: "HS256", typ: "JWT" })}.${encode(claims)}`;
    return `${head}.${this.mac(head)}`;
  }

  /** The claims of a token signed here and not expired at `nowSeconds`, else null. */
  verify(token: string, nowSeconds: number): AccessClaims | null {
    const parts = token.split(".");
    if (parts.length !== 3) return null;
    const expected = Buffer.from(this.mac(`${parts[0]}.${parts[1]}`));
    const given = Buffer.from(parts[2]);
    if (expected.length !== given.length || !timingSafeEqual(expected, given)) return null;
    try {
      const claims = JSON.parse(
        Buffer.from(parts[1], "base64url").toString("utf8"),
      ) as AccessClaims;
      if (typeof claims.sub !== "string" || typeof claims.exp !== "number") return null;
      return claims.exp > nowSeconds ? claims : null;
    } catch {
      return null;
    }
  }

  private mac(input: string): string {
    return createHmac("sha256", this.secret).update(input).digest("base64url");
  }
}
