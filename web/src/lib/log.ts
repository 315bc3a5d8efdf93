// The page's diagnostics. Everything written goes through here, so this is the one place that
// keeps access tokens, sign-in and invite codes, PINs and signed addresses out of the log: each
// part is turned into text and cleaned before it reaches the console.

import { NativeError } from "./native/native_error";

export type LogLevel = "info" | "warn" | "error";

const HIDDEN = "[hidden]";

// Keys whose values are secrets wherever they appear (query strings, JSON, "key=value" text).
const SECRET_KEYS =
  "access_?token|refresh_?token|id_?token|token|code|pin|download_?pin|password|secret|" +
  "signature|x-amz-signature|x-amz-credential|x-amz-security-token|otp";

const REDACTIONS: [RegExp, string][] = [
  // Any address's query string: signed storage and media links carry their grant there.
  [/\b((?:https?|nobra|nobra-app|asset):\/\/[^\s?#"']*)\?[^\s#"']*/gi, `$1?${HIDDEN}`],
  // Bearer and Basic credentials.
  [/\b(Bearer|Basic)\s+[A-Za-z0-9._~+/=-]+/g, `$1 ${HIDDEN}`],
  // JSON Web Tokens anywhere in the text.
  [/\beyJ[A-Za-z0-9_-]+\.[A-Za-z0-9_-]+\.[A-Za-z0-9_-]*/g, HIDDEN],
  // "token": "…" in JSON text.
  [new RegExp(`("(?:${SECRET_KEYS})"\\s*:\\s*)"[^"]*"`, "gi"), `$1"${HIDDEN}"`],
  // token=… in forms and loose text.
  [new RegExp(`\\b(${SECRET_KEYS})=[^\\s&"']+`, "gi"), `$1=${HIDDEN}`],
];

/** The text with every token, code and signed address it holds replaced by a mark. */
export function redact(text: string): string {
  return REDACTIONS.reduce((result, [pattern, mark]) => result.replace(pattern, mark), text);
}

function describe(part: unknown): string {
  if (typeof part === "string") return part;
  // The shell's failures log their message as it stands, an empty one included.
  if (part instanceof NativeError) return part.message;
  if (part instanceof Error) return part.message || part.name;
  if (part === undefined) return "undefined";
  try {
    return JSON.stringify(part) ?? String(part);
  } catch {
    return String(part);
  }
}

const CONSOLE_METHOD = { info: "log", warn: "warn", error: "error" } as const;

function write(level: LogLevel, tag: string, message: string, details: unknown[]): void {
  const text = redact(`[${tag}] ${message}`);
  // eslint-disable-next-line no-console -- the one door to the console
  console[CONSOLE_METHOD[level]](text, ...details.map((part) => redact(describe(part))));
}

/** `log.warn("session", "token refresh answered 500")` writes "[session] token refresh answered 500". */
export const log = {
  info: (tag: string, message: string, ...details: unknown[]) =>
    write("info", tag, message, details),
  warn: (tag: string, message: string, ...details: unknown[]) =>
    write("warn", tag, message, details),
  error: (tag: string, message: string, ...details: unknown[]) =>
    write("error", tag, message, details),
};
