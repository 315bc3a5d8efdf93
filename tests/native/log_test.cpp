/*
 * Checks that log text has its secrets replaced by an ellipsis before it reaches stderr, and that
 * ordinary text passes unchanged. The masking function is tested alone, then through log, which
 * joins its arguments and applies the same masking.
 */
#include <gtest/gtest.h>

#include "base/log.h"

namespace nobra {
namespace {

TEST(Log, SecretsAreMaskedAndEverythingElseKept) {
  struct Case {
    const char* text;
    const char* logged;
  };
  // The bytes E2 80 A6 are the ellipsis in UTF-8. A URL loses everything from its query or
  // fragment on, and "#t=4" too comes out as "?" with the ellipsis. Key names match as whole
  // words: "code=" is masked but "status_code=" is not.
  const Case cases[] = {
      {"PUT https://bucket.example/a.jpg?X-Amz-Signature=abc&X-Amz-Credential=k failed",
       "PUT https://bucket.example/a.jpg?\xE2\x80\xA6 failed"},
      {"GET http://127.0.0.1:47800/files/v.mp4#t=4",
       "GET http://127.0.0.1:47800/files/v.mp4?\xE2\x80\xA6"},
      {"Authorization: Bearer eyJhbGci.x.y", "Authorization: \xE2\x80\xA6 \xE2\x80\xA6"},
      {"sent bearer abc123 to the service", "sent bearer \xE2\x80\xA6 to the service"},
      {R"({"access_token":"t0k","name":"Ann"})", R"({"access_token":"…","name":"Ann"})"},
      {"code=123456 state=x", "code=\xE2\x80\xA6 state=x"},
      {"refresh_token: r1, password=hunter2", "refresh_token: \xE2\x80\xA6, password=\xE2\x80\xA6"},
      // Look-alikes stay as they are.
      {"status_code=404 exit Some(0)", "status_code=404 exit Some(0)"},
      {"[download] IMG_0001.jpg: HTTP 404 Not Found",
       "[download] IMG_0001.jpg: HTTP 404 Not Found"},
      {"https://example.com/plain/path.jpg", "https://example.com/plain/path.jpg"},
  };
  for (const auto& c : cases) EXPECT_EQ(redact(c.text), c.logged) << c.text;
}

// Arguments of mixed types are joined without separators, and an empty tag prints no brackets.
TEST(Log, OneLineWithItsTag) {
  testing::internal::CaptureStderr();
  log("download", "a.jpg", ": ", 404, " at https://x.example/a?sig=1");
  log("", "bare message");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[download] a.jpg: 404 at https://x.example/a?\xE2\x80\xA6\nbare message\n");
}

}  // namespace
}  // namespace nobra
