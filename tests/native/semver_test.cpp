/*
 * Checks parse_version and compare_versions through two tables: pairs with their expected order,
 * and texts that must not parse. Surrounding spaces and a leading v are accepted, but the three
 * numbers are required and may not have leading zeros.
 */
#include "shell/addons/semver.h"

#include <gtest/gtest.h>

namespace nobra::addons {
namespace {

// Reduces the order to its sign, so the table needs just -1, 0 and 1. A text that doesn't parse
// returns 99, which matches no row, instead of reading an empty result.
int compare(const char* a, const char* b) {
  auto x = parse_version(a);
  auto y = parse_version(b);
  EXPECT_TRUE(x && y) << a << " / " << b;
  if (!x || !y) return 99;
  int order = compare_versions(*x, *y);
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

TEST(Semver, CompareTable) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  } cases[] = {
      {"0.5.3", "0.5.3", 0},
      {"v0.5.3", "0.5.3", 0},
      {" V0.5.3 ", "0.5.3", 0},
      {"0.5.4", "0.5.3", 1},
      {"0.6.0", "0.5.3", 1},
      {"1.0.0", "0.99.99", 1},
      {"0.5.2", "0.5.3", -1},
      {"0.5.10", "0.5.9", 1},  // numbers, not text
      {"0.10.0", "0.9.0", 1},
      {"0.5.3-beta", "0.5.3", -1},  // a pre-release ranks below its release
      {"0.5.4-beta", "0.5.3", 1},
      {"1.0.0-alpha", "1.0.0-alpha.1", -1},
      {"1.0.0-alpha.1", "1.0.0-alpha.beta", -1},  // numbers below words
      {"1.0.0-alpha.beta", "1.0.0-beta", -1},
      {"1.0.0-beta.2", "1.0.0-beta.11", -1},
      {"1.0.0-beta.11", "1.0.0-rc.1", -1},
      {"1.0.0+build.7", "1.0.0", 0},  // build metadata does not count
      {"18446744073709551615.0.0", "1.0.0", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(compare(c.a, c.b), c.order) << c.a << " vs " << c.b;
}

// 18446744073709551616 is one more than 64 bits can hold; the largest value that fits is accepted
// in the table above.
TEST(Semver, TextsThatAreNoVersion) {
  for (const char* text :
       {"", "v", "1", "1.2", "1.2.3.4", "01.2.3", "1.02.3", "1.2.x", "1.2.3-", "1.2.3-beta..1",
        "1.2.3-01", "1.2.3+", "-1.2.3", "1.2.3 beta", "18446744073709551616.0.0"}) {
    EXPECT_FALSE(parse_version(text)) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace nobra::addons
