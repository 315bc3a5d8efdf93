import { NativeError } from "../../lib";
import {
  errorText,
  failureCode,
  isUploadSessionGoneError,
  refusesAddress,
  UploadFailure,
} from "./upload_errors";
import { backoffDelayMs, planParts, presignedUrlNeedsRefresh } from "./upload_rules";

const MiB = 1024 * 1024;

describe("upload rules", () => {
  it.each([
    // The storage's wording no longer decides: the shell read its answer and gave the code.
    [new UploadFailure("HTTP 403: refused", "url_refused"), true],
    [new UploadFailure("HTTP 403: <Code>SignatureDoesNotMatch</Code>", "http_status"), false],
    [new UploadFailure("Request failed: the upload stalled", "timed_out"), false],
    [new NativeError("other", "HTTP 403: <Code>ExpiredRequest</Code>"), false],
    [new Error("SignatureDoesNotMatch"), false],
    ["HTTP 403: <Code>ExpiredRequest</Code>", false],
  ])("refused address: %s", (failure, refused) => {
    expect(refusesAddress(failure)).toBe(refused);
  });

  it.each([
    [new UploadFailure("slow", "timed_out"), "timed_out", "slow"],
    [new NativeError("not_found", "Failed to open file"), "not_found", "Failed to open file"],
    [new UploadFailure("no code", null), null, "no code"],
    [new Error("plain"), null, "plain"],
    ["a string", null, "a string"],
  ])("code and text of %s", (failure, code, text) => {
    expect(failureCode(failure)).toBe(code);
    expect(errorText(failure)).toBe(text);
  });

  it.each([
    ["File not found in upload session", true],
    ["Upload session expired", true],
    ["Invalid upload session", true],
    ["Not authenticated", false],
  ])("session gone: %s", (text, gone) => {
    expect(isUploadSessionGoneError(text)).toBe(gone);
  });

  it("waits 2 s after the first failure and 4 s after the second", () => {
    expect([backoffDelayMs(1), backoffDelayMs(2)]).toEqual([2000, 4000]);
  });

  const now = Date.UTC(2027, 0, 1, 12);
  it.each([
    ["expires in 9 minutes", new Date(now + 9 * 60_000).toISOString(), 0, true],
    ["expires in 11 minutes", new Date(now + 11 * 60_000).toISOString(), 0, false],
    ["expired", new Date(now - 1).toISOString(), 0, true],
    ["no expiry, fresh 2 hours ago", undefined, now - 2 * 3600_000, false],
    ["no expiry, fresh over 3 hours ago", undefined, now - 3 * 3600_000 - 1, true],
    ["no expiry, never marked", undefined, 0, false],
    ["unreadable expiry", "soon", now - 4 * 3600_000, true],
  ])("%s", (_, expiresAt, urlTimestamp, refresh) => {
    expect(presignedUrlNeedsRefresh(expiresAt, urlTimestamp, now)).toBe(refresh);
  });

  it.each([
    [25 * MiB, [10 * MiB, 10 * MiB, 5 * MiB]],
    [3 * MiB, [3 * MiB]],
    [0, [0]],
    [20 * MiB, [10 * MiB, 10 * MiB]],
  ])("a file of %i bytes goes in parts %j", (size, lengths) => {
    const parts = planParts(size, 10 * MiB);
    expect(parts.map((p) => p.length)).toEqual(lengths);
    expect(parts.map((p) => p.partNumber)).toEqual(lengths.map((_, i) => i + 1));
    expect(parts.map((p) => p.offset)).toEqual(lengths.map((_, i) => i * 10 * MiB));
  });
});
