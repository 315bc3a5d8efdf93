/*
 * Checks how the dialog turns file extensions into glob patterns, and how the page's JSON options
 * are read into a struct or refused with an error. The patterns are also run through fnmatch, to
 * show that they match real names.
 */
#include "shell/addons/dialog.h"

#include <fnmatch.h>
#include <gtest/gtest.h>

namespace nobra::addons {
namespace {

TEST(DialogFilters, PatternsMatchEveryLetterCase) {
  std::string jpg = extension_pattern("jpg");
  // Each letter becomes a bracket pair of its two cases, because glob matching is case-sensitive.
  EXPECT_EQ(jpg, "*.[jJ][pP][gG]");
  for (const char* name : {"a.jpg", "B.JPG", "c.JpG"}) {
    EXPECT_TRUE(fnmatch(jpg.c_str(), name, 0) == 0) << name;
  }
  // The pattern must cover the whole name, so a longer extension, a missing dot or a further
  // suffix fails.
  for (const char* name : {"a.jpeg", "jpg", "a.jpg.txt"}) {
    EXPECT_FALSE(fnmatch(jpg.c_str(), name, 0) == 0) << name;
  }
  EXPECT_EQ(extension_pattern(".pdf"), "*.[pP][dD][fF]");
  EXPECT_EQ(extension_pattern("*.png"), "*.[pP][nN][gG]");
  EXPECT_EQ(extension_pattern("*"), "*");
  // Only the letters are paired; the inner dot stays as it is.
  EXPECT_EQ(extension_pattern("tar.gz"), "*.[tT][aA][rR].[gG][zZ]");
  // Wildcards in an extension are taken literally.
  EXPECT_EQ(extension_pattern("a?"), "*.[aA][?]");
}

TEST(DialogFilters, ReadsTheOpenPanelsOptions) {
  // The unknown key "ignored" is no error, and "directory", which is absent, reads as false.
  auto options = read_open_options(Json::parse(R"({
    "multiple": true, "title": "Rate card", "ignored": 1,
    "filters": [{"name": "Rate card", "extensions": ["jpg", "pdf"]}]})"));
  ASSERT_TRUE(options) << options.error();
  EXPECT_TRUE(options->multiple);
  EXPECT_FALSE(options->directory);
  EXPECT_EQ(options->title, std::optional<std::string>("Rate card"));
  ASSERT_EQ(options->filters.size(), 1u);
  EXPECT_EQ(options->filters[0].name, "Rate card");
  EXPECT_EQ(options->filters[0].patterns,
            (std::vector<std::string>{"*.[jJ][pP][gG]", "*.[pP][dD][fF]"}));

  // No option is required, but one that is present must have the right type, down to each
  // extension in a filter.
  EXPECT_TRUE(read_open_options(Json::object()));
  EXPECT_FALSE(read_open_options(Json::parse(R"({"multiple": "yes"})")));
  EXPECT_FALSE(read_open_options(Json::parse(R"({"filters": [{"name": "x"}]})")));
  EXPECT_FALSE(
      read_open_options(Json::parse(R"({"filters": [{"name": "x", "extensions": [1]}]})")));
}

}  // namespace
}  // namespace nobra::addons
