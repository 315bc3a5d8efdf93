/*
 * Checks three small pieces between the web pages and the native side: which window may call which
 * command, how event batches become script text, and how a dropped URI list becomes file paths.
 * They share no state.
 */
#include "shell/permissions.h"

#include <gtest/gtest.h>

#include "shell/events.h"
#include "shell/file_drop.h"

namespace nobra {
namespace {

TEST(Permissions, GrantedToTheThreeWindowsOnly) {
  PermissionSet set = PermissionSet::compiled();
  for (const char* label : {"main", "album-editor", "cover-editor"}) {
    EXPECT_TRUE(set.allows("store.get", label)) << label;
    EXPECT_TRUE(set.allows("window.start_dragging", label)) << label;
    EXPECT_TRUE(set.allows("updater.check", label)) << label;
  }
  EXPECT_FALSE(set.allows("store.get", "stranger"));
  // An unknown command is refused even to a window that holds the other grants.
  EXPECT_FALSE(set.allows("store.clear_everything", "main"));
  // The window-state add-on serves the native side only.
  EXPECT_FALSE(set.allows("window-state.save", "main"));
}

TEST(Permissions, LabelPatterns) {
  EXPECT_TRUE(label_matches("main", "main"));
  EXPECT_FALSE(label_matches("main", "main2"));
  EXPECT_TRUE(label_matches("album-*", "album-editor"));
  EXPECT_TRUE(label_matches("*", ""));
  // The text after the star must match as well: "abd" starts with "a" but does not end in "c".
  EXPECT_FALSE(label_matches("a*c", "abd"));
}

TEST(Events, BatchScriptIsBuiltByTheJsonWriter) {
  std::string script = EventHub::batch_script(
      {Json{{"event", "x"}, {"payload", "</script><script>alert(1)</script>\")"}}});
  // The quote inside the payload is escaped, so it cannot end the string early.
  EXPECT_NE(script.find(R"("payload":"</script><script>alert(1)</script>\")"), std::string::npos);
  EXPECT_EQ(script.find("\")\"); alert"), std::string::npos);
}

}  // namespace
}  // namespace nobra

namespace nobra {
namespace {

TEST(FileDrop, PathsOfAUriList) {
  EXPECT_EQ(paths_from_uri_list("file:///home/a/IMG%201.jpg\r\nfile:///home/a/b.CR3\r\n"),
            (std::vector<std::string>{"/home/a/IMG 1.jpg", "/home/a/b.CR3"}));
  // Comment lines and web links are skipped, and a bare newline ends a line as well as CRLF does.
  EXPECT_EQ(paths_from_uri_list("# a comment\nhttps://example.invalid/x.jpg\nfile:///x\n"),
            (std::vector<std::string>{"/x"}));
  EXPECT_TRUE(paths_from_uri_list("").empty());
  // A file link that names another host is no local path.
  EXPECT_TRUE(paths_from_uri_list("file://remote-host/x.jpg").empty());
}

}  // namespace
}  // namespace nobra
