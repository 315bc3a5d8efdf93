/*
 * Checks both ends of link handling: picking links out of a program's arguments, and writing the
 * desktop entry that makes the desktop start the program with a link. The second is tested as a
 * round trip, by parsing the entry with GLib and expanding its Exec line.
 */
#include "shell/addons/deep_link.h"

#include <glib.h>
#include <gtest/gtest.h>

namespace nobra::addons {
namespace {

TEST(DeepLink, LinksAmongTheArguments) {
  std::vector<std::string> schemes = {"nobra"};
  // The scheme is compared without regard to case and needs no slashes after its colon, so
  // NOBRA:invite counts. "nobra" has no colon, nobra-app is a different scheme, and the path does
  // not begin with one.
  EXPECT_EQ(links_in({"--automation", "nobra://auth?code=abc", "https://x.example", "NOBRA:invite",
                      "nobra", "nobra-app://localhost/", "/home/nobra://x"},
                     schemes),
            (std::vector<std::string>{"nobra://auth?code=abc", "NOBRA:invite"}));
  EXPECT_TRUE(links_in({"nobra://x"}, {}).empty());
}

// The entry is read back the way the desktop launches it (string unescaping, field codes, then
// shell-style splitting): the program and the link come out whole whatever the path holds.
TEST(DeepLink, TheHandlerEntryHandsTheLinkToTheProgram) {
  const std::string link = "nobra://auth?code=abc&x='y'";
  // The second path holds the characters that mean something to a shell, to the key file or to
  // field codes.
  for (const std::string program :
       {"/opt/nobra/nobra", "/home/a b/nobra", "/tmp/we\"ird/$HOME/`x`/back\\slash/100%/nobra"}) {
    std::string entry = url_handler_entry(program, "Nobra", {"nobra"});
    GKeyFile* file = g_key_file_new();
    ASSERT_TRUE(
        g_key_file_load_from_data(file, entry.c_str(), entry.size(), G_KEY_FILE_NONE, nullptr));
    gchar* exec = g_key_file_get_string(file, "Desktop Entry", "Exec", nullptr);
    gchar** types = g_key_file_get_string_list(file, "Desktop Entry", "MimeType", nullptr, nullptr);
    ASSERT_TRUE(exec && types);
    EXPECT_STREQ(types[0], "x-scheme-handler/nobra");

    std::string expanded;
    for (const char* p = exec; *p; ++p) {
      // A doubled percent stands for one, so 100% in the path must have been written as 100%%; the
      // extra step skips the second character.
      if (p[0] == '%' && p[1] == '%') {
        expanded += '%';
        ++p;
      } else if (p[0] == '%' && p[1] == 'u') {
        // Quoted because the link holds & and ', which would otherwise upset the splitting below.
        gchar* quoted = g_shell_quote(link.c_str());
        expanded += quoted;
        g_free(quoted);
        ++p;
      } else {
        expanded += *p;
      }
    }
    gint argc = 0;
    gchar** argv = nullptr;
    ASSERT_TRUE(g_shell_parse_argv(expanded.c_str(), &argc, &argv, nullptr)) << entry;
    // Exactly program and link: an unquoted space in the path would give more.
    ASSERT_EQ(argc, 2) << entry;
    EXPECT_EQ(std::string(argv[0]), program) << entry;
    EXPECT_EQ(std::string(argv[1]), link);
    g_strfreev(argv);
    g_strfreev(types);
    g_free(exec);
    g_key_file_free(file);
  }
}

}  // namespace
}  // namespace nobra::addons
