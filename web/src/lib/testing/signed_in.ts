// A signed-in page for tests: the fake shell, the fake service and a fresh stored session.
import { vi } from "vitest";
import { installFakeShell, type FakeShell } from "../native/testing";
import { saveAuthTokens } from "../session";
import { installFakeFetch, tokenExpiringIn, type FakeFetch } from "./fake_fetch";

export interface SignedIn {
  shell: FakeShell;
  service: FakeFetch;
  token: string;
  restore(): void;
}

export async function signInForTest(appVersion = "1.0.0"): Promise<SignedIn> {
  const shell = installFakeShell();
  shell.handle("app.version", () => appVersion);
  const service = installFakeFetch();
  const token = tokenExpiringIn(3600);
  await saveAuthTokens({ token, refreshToken: "R1" });
  return {
    shell,
    service,
    token,
    restore: () => {
      vi.unstubAllGlobals();
      shell.restore();
    },
  };
}
