import {
  albumGenerationErrorMessage,
  apiErrorFromResponse,
  errorTextFromBody,
  isAlbumApiPath,
} from "./api_error";

const html = `<html><body>${"x".repeat(400)}</body></html>`;

describe("error model", () => {
  it.each([
    [
      "error wins over message, code kept",
      500,
      '{"error":"Boom","message":"Other","code":"E1"}',
      { message: "Boom", code: "E1" },
    ],
    ["message alone", 400, '{"message":"Bad input"}', { message: "Bad input", code: undefined }],
    [
      "payout code and e-mail hint",
      403,
      '{"error":"Code required","code":"PAYOUT_OTP_REQUIRED","emailHint":"a***@x.test"}',
      { message: "Code required", code: "PAYOUT_OTP_REQUIRED", emailHint: "a***@x.test" },
    ],
    [
      "rejected files",
      422,
      '{"error":"Some files refused","rejected_files":[{"name":"a.exe","error":"Type"}]}',
      { message: "Some files refused", rejectedFiles: [{ name: "a.exe", error: "Type" }] },
    ],
    [
      "HTML page cut at 280 characters",
      500,
      html,
      { message: `API error 500: ${html.slice(0, 280)}`, code: undefined },
    ],
    ["empty body", 500, "", { message: "API error 500" }],
    ["blank body", 502, "  \n", { message: "API error 502" }],
    [
      "JSON without error or message",
      409,
      '{"code":"X"}',
      { message: 'API error 409: {"code":"X"}', code: undefined },
    ],
  ])("%s", (_label, status, body, expected) => {
    const error = apiErrorFromResponse(status, body);
    expect(error.name).toBe("ApiError");
    expect(error.status).toBe(status);
    expect(error).toMatchObject(expected);
  });

  it.each([
    [
      "502 whatever the body",
      502,
      '{"error":"x"}',
      "Album layout failed on the server — a fallback layout may have been used. Try generating again.",
    ],
    [
      "three photos missing analysis",
      400,
      '{"missing_analysis":["a","b","c"]}',
      "3 photo(s) still need analysis. Wait for analysis to finish or run Analyze again.",
    ],
    [
      "failed analysis",
      400,
      '{"failed_analysis":["a"],"error":"x"}',
      "Analysis failed for 1 photo(s). Retry with reanalyze enabled.",
    ],
    [
      "missing photo ids",
      400,
      '{"missing_photo_ids":["a","b"]}',
      "2 selected photo(s) are invalid or missing. Refresh the photo picker.",
    ],
    [
      "too many photos without max",
      400,
      '{"code":"TOO_MANY_PHOTOS","selected":250}',
      "Album generation supports up to 200 photos — you selected 250. Deselect some photos and try again.",
    ],
    [
      "too many photos without selected",
      400,
      '{"code":"TOO_MANY_PHOTOS","max":150}',
      "Album generation supports up to 150 photos. Deselect some photos and try again.",
    ],
    ["message before error", 400, '{"message":"M","error":"E"}', "M"],
    ["blank message falls to error", 400, '{"message":" ","error":"E"}', "E"],
    ["empty lists are skipped", 400, '{"missing_analysis":[],"error":"E"}', "E"],
    ["not JSON", 500, "oops", "API error 500: oops"],
    ["empty", 500, "", "API error 500"],
  ])("album message: %s", (_label, status, body, expected) => {
    expect(albumGenerationErrorMessage(status, body)).toBe(expected);
  });

  it.each([
    ["/albums?status=ready", true],
    ["/albums", true],
    ["/bookings/b1/albums/a1/photos", true],
    ["/bookings/b1/album/x", true],
    ["/bookings/b1/album-style", false],
    ["/clients", false],
  ])("isAlbumApiPath(%s) is %s", (path, expected) => {
    expect(isAlbumApiPath(path)).toBe(expected);
  });

  it.each([
    [400, '{"message":"M","error":"E"}', "M"],
    [400, '{"error":"E"}', "E"],
    [400, '{"other":1}', '{"other":1}'],
    [500, "plain text", "plain text"],
    [500, "", "Request failed (500)"],
  ])("text of a failed direct request %i %s", (status, body, expected) => {
    expect(errorTextFromBody(status, body)).toBe(expected);
  });
});
