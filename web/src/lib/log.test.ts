import { log, redact } from "./log";

describe("redact", () => {
  it.each([
    [
      "signed storage address",
      "PUT https://bucket.example/a/b.jpg?X-Amz-Signature=abc&X-Amz-Credential=k failed",
      "PUT https://bucket.example/a/b.jpg?[hidden] failed",
    ],
    [
      "sign-in link",
      "nobra://auth/callback?code=one-time-code&state=s",
      "nobra://auth/callback?[hidden]",
    ],
    ["bearer header", "Authorization: Bearer abc.def-ghi", "Authorization: Bearer [hidden]"],
    ["bare token", "token eyJhbGciOi.eyJzdWIiOiJ1In0.c2ln refused", "token [hidden] refused"],
    [
      "JSON secrets",
      '{"access_token":"a1","refreshToken":"r1","downloadPin":"1234","name":"Ann"}',
      '{"access_token":"[hidden]","refreshToken":"[hidden]","downloadPin":"[hidden]","name":"Ann"}',
    ],
    ["form field", "body: code=123456&email=a@b.c", "body: code=[hidden]&email=a@b.c"],
    ["plain text stays", 'Upload "p0.jpg" failed: 503', 'Upload "p0.jpg" failed: 503'],
    ["storage keys stay", "storage_key=u/1/p0.jpg", "storage_key=u/1/p0.jpg"],
  ])("%s", (_name, text, expected) => {
    expect(redact(text)).toBe(expected);
  });
});

describe("log", () => {
  afterEach(() => vi.restoreAllMocks());

  it("writes the tag, the message and each detail as cleaned text", () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    log.error(
      "upload",
      "refresh failed for https://s.example/x?sig=1",
      new Error("403 at https://s.example/x?X-Amz-Signature=2"),
      { token: "t" },
    );
    expect(error).toHaveBeenCalledWith(
      "[upload] refresh failed for https://s.example/x?[hidden]",
      "403 at https://s.example/x?[hidden]",
      '{"token":"[hidden]"}',
    );
  });

  it.each([
    ["info", "log"],
    ["warn", "warn"],
    ["error", "error"],
  ] as const)("%s goes to console.%s", (level, method) => {
    const spy = vi.spyOn(console, method).mockImplementation(() => {});
    log[level]("t", "m");
    expect(spy).toHaveBeenCalledWith("[t] m");
  });
});
