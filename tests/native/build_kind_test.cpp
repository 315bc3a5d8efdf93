// `make run` builds its own kind: pointed at the local studio service like a test build, but
// without WebDriver automation, the page's test hooks or the test update key, in a folder of its
// own so that it and `make test` never rebuild each other.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace nobra {
namespace {

testing::ProgramOutcome run(std::vector<std::string> args, const std::string& cwd) {
  return testing::run_program(std::move(args), cwd.c_str());
}

// A file that cannot be opened reads as empty text. Checks that something is absent would then
// pass, so they need a check beside them that finds something in the same text.
std::string read_text(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(BuildKind, MakeRunConfiguresTheDemoKindInItsOwnFolder) {
  // With -n make prints the commands without running them, and -B treats every target as out of
  // date, so the configure step is printed even when build-run already exists.
  auto plan = run({"make", "-n", "-B", "run"}, NOBRA_SOURCE_DIR);
  ASSERT_EQ(plan.status, 0) << plan.output;
  EXPECT_NE(plan.output.find("-B build-run -G Ninja -DNOBRA_BUILD_KIND=demo"), std::string::npos)
      << plan.output;
  EXPECT_NE(plan.output.find("scripts/run-app build-run"), std::string::npos) << plan.output;
  // The line end in the pattern matters: it matches the plain build folder but not "build-run".
  EXPECT_EQ(plan.output.find("scripts/run-app build\n"), std::string::npos) << plan.output;
}

TEST(BuildKind, DemoBuildsTalkToTheLocalServiceWithoutTestMeans) {
  testing::TempDir dir;
  const std::string build = (dir / "demo").string();
  // Only configures, in a temporary folder, and reads the generated files afterwards; nothing is
  // compiled. The port is given here so that the addresses below can be traced back to this
  // argument.
  auto configured = run({"cmake", "-S", NOBRA_SOURCE_DIR, "-B", build, "-G", "Ninja",
                         "-DNOBRA_BUILD_KIND=demo", "-DNOBRA_SERVICE_PORT=47999"},
                        dir.path().string());
  ASSERT_EQ(configured.status, 0) << configured.output;

  std::string config = read_text(dir / "demo" / "generated" / "nobra.conf.json");
  EXPECT_NE(config.find(R"("endpoints": ["http://127.0.0.1:47999/updater/latest.json"])"),
            std::string::npos)
      << config;
  EXPECT_NE(config.find(R"("pubkey": "")"), std::string::npos) << "no test update key";

  std::string ninja = read_text(dir / "demo" / "build.ninja");
  EXPECT_NE(ninja.find("VITE_API_BASE=http://127.0.0.1:47999/api"), std::string::npos);
  EXPECT_NE(ninja.find("VITE_TEST_HOOKS=0"), std::string::npos) << "no page test hooks";
  std::string commands = read_text(dir / "demo" / "compile_commands.json");
  // Shows that the list was read and holds the shell's sources. On an empty text the next check
  // would pass without proving anything.
  ASSERT_NE(commands.find("shell/app.cpp"), std::string::npos);
  EXPECT_EQ(commands.find("NOBRA_AUTOMATION"), std::string::npos) << "no automation";

  // Uses a second folder, so the cache of the configuration above cannot supply any values.
  auto unknown = run({"cmake", "-S", NOBRA_SOURCE_DIR, "-B", (dir / "other").string(), "-G",
                      "Ninja", "-DNOBRA_BUILD_KIND=tset"},
                     dir.path().string());
  EXPECT_NE(unknown.status, 0) << "a misspelt kind is refused, not built as a release";
}

TEST(BuildKind, ReleasePagesConnectOnlyToTheStudioHosts) {
  testing::TempDir dir;
  const std::string build = (dir / "release").string();
  auto configured = run(
      {"cmake", "-S", NOBRA_SOURCE_DIR, "-B", build, "-G", "Ninja", "-DNOBRA_BUILD_KIND=release"},
      dir.path().string());
  ASSERT_EQ(configured.status, 0) << configured.output;

  std::string config = read_text(dir / "release" / "generated" / "nobra.conf.json");
  // The closing semicolon is part of the pattern: it ends the directive, so one more host after
  // these four would make the check fail.
  EXPECT_NE(config.find("connect-src 'self' https://api.nobra.studio https://images.nobra.studio "
                        "https://gallery.nobra.studio https://updates.nobra.studio;"),
            std::string::npos)
      << config;
  EXPECT_NE(config.find("base-uri 'none'"), std::string::npos) << config;
  EXPECT_NE(config.find("form-action 'none'"), std::string::npos) << config;
  // The spaces and the colon pick out the bare scheme as a source of its own; "https:" does not
  // match.
  EXPECT_EQ(config.find(" http: "), std::string::npos) << "no host over plain http";
  EXPECT_EQ(config.find("127.0.0.1"), std::string::npos) << config;
}

}  // namespace
}  // namespace nobra
