/*
 * Checks which links may be handed to the desktop for opening: a short list of schemes passes, and
 * a refusal says why without repeating the link.
 */
#include "shell/addons/opener.h"

#include <gtest/gtest.h>

namespace nobra::addons {
namespace {

// Schemes compare without regard to case, in both directions: HTTPS passes and JavaScript is still
// refused. A web link also needs the slashes after its colon, and a leading space is not trimmed
// away.
TEST(Opener, SchemeTable) {
  struct Case {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://api.nobra.studio/auth/google/start?redirect_scheme=nobra", true},
      {"http://127.0.0.1:47800/site/studio/x", true},
      {"HTTPS://EXAMPLE.COM/", true},
      {"mailto:client@example.com?subject=Hello", true},
      {"sms:+15551234567?body=Your%20gallery", true},
      {"tel:+15551234567", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"JavaScript:alert(1)", false},
      {"nobra://auth?code=abc", false},
      {"nobra-app://localhost/index.html", false},
      {"data:text/html,<b>x</b>", false},
      {"smb://server/share", false},
      {"ftp://example.com/file", false},
      {"https:evil", false},
      {"//example.com/path", false},
      {"example.com", false},
      {"", false},
      {" https://example.com", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<bool>(check_openable_url(c.url)), c.allowed) << c.url;
  }
}

TEST(Opener, TheRefusalNamesTheSchemeButNotTheLink) {
  Status refused = check_openable_url("file:///home/user/secret-token-123");
  ASSERT_FALSE(refused);
  // The path may hold something private, so the message quotes the scheme alone.
  EXPECT_EQ(refused.error(),
            "Refused to open a file: link: only http, https, mailto, sms and tel links can be "
            "opened");
}

}  // namespace
}  // namespace nobra::addons
