// A failure answered by the native shell: a stable code to tell failures apart, and the message
// written where the failure was found, shown to the user as it stands.

/** The codes the shell answers, and the page's own for a call that never reached it. */
export type NativeErrorCode =
  | "other"
  | "cancelled"
  | "timed_out"
  | "not_found"
  | "invalid"
  | "io"
  /** The page does not run inside the desktop shell. */
  | "unavailable";

const KNOWN_CODES: readonly string[] = [
  "other",
  "cancelled",
  "timed_out",
  "not_found",
  "invalid",
  "io",
  "unavailable",
] satisfies NativeErrorCode[];

export class NativeError extends Error {
  readonly code: NativeErrorCode;

  constructor(code: NativeErrorCode, message: string) {
    super(message);
    this.name = "NativeError";
    this.code = code;
  }

  /** The message alone, as the shell wrote it: texts built from a failure read as before. */
  override toString(): string {
    return this.message;
  }
}

/** A shell's error answer: {code, message}, or a bare message from an older or faked shell. */
export function nativeErrorFrom(answer: unknown): NativeError {
  if (typeof answer === "string") return new NativeError("other", answer);
  if (answer && typeof answer === "object") {
    const { code, message } = answer as Record<string, unknown>;
    if (typeof message === "string") {
      const known = typeof code === "string" && KNOWN_CODES.includes(code);
      return new NativeError(known ? (code as NativeErrorCode) : "other", message);
    }
  }
  return new NativeError("other", "Malformed reply from the shell");
}

/** The code of anything thrown: null unless the shell answered it. */
export function nativeErrorCode(error: unknown): NativeErrorCode | null {
  return error instanceof NativeError ? error.code : null;
}
