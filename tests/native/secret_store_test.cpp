// Secrets against a real Secret Service (gnome-keyring on a private session bus) and against a
// session bus where none answers. Each case runs this test binary again inside its own bus, since
// a process keeps the first session bus it connects to.
#include "shell/addons/secret_store.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace nobra::addons {
namespace {

constexpr char kModeVariable[] = "NOBRA_SECRETS_BUS";

std::string test_binary() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

using RunOutcome = testing::ProgramOutcome;

// Runs the named test of this binary inside a fresh session bus, prepared by `setup` (a shell
// command run on that bus first).
RunOutcome run_inside_bus(const testing::TempDir& home, const std::string& test,
                          const std::string& mode, const std::string& setup,
                          const std::string& bus_config = {}) {
  std::string script = setup + " && exec \"$0\" --gtest_filter=" + test;
  std::vector<std::string> args = {"dbus-run-session"};
  if (!bus_config.empty()) args.push_back("--config-file=" + bus_config);
  for (const char* arg : {"--", "sh", "-c"}) args.emplace_back(arg);
  args.push_back(script);
  args.push_back(test_binary());
  gchar** env = g_get_environ();
  env = g_environ_setenv(env, kModeVariable, mode.c_str(), TRUE);
  env = g_environ_setenv(env, "HOME", home.path().c_str(), TRUE);
  env = g_environ_setenv(env, "XDG_DATA_HOME", (home / "data").c_str(), TRUE);
  env = g_environ_setenv(env, "XDG_CONFIG_HOME", (home / "config").c_str(), TRUE);
  env = g_environ_setenv(env, "XDG_CACHE_HOME", (home / "cache").c_str(), TRUE);
  env = g_environ_setenv(env, "XDG_RUNTIME_DIR", (home / "run").c_str(), TRUE);
  env = g_environ_unsetenv(env, "DBUS_SESSION_BUS_ADDRESS");
  env = g_environ_unsetenv(env, "GTEST_OUTPUT");
  std::filesystem::create_directories(home / "run");
  std::filesystem::permissions(home / "run", std::filesystem::perms::owner_all);

  RunOutcome outcome = testing::run_program(std::move(args), nullptr, env);
  g_strfreev(env);
  return outcome;
}

bool have(const char* program) {
  gchar* path = g_find_program_in_path(program);
  g_free(path);
  return path != nullptr;
}

void expect_inner_passed(const RunOutcome& outcome) {
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_NE(outcome.output.find("[  PASSED  ] 1 test."), std::string::npos) << outcome.output;
  EXPECT_EQ(outcome.output.find("[  SKIPPED ]"), std::string::npos) << outcome.output;
}

bool inner_mode(const char* mode) {
  const char* current = std::getenv(kModeVariable);
  return current && std::string(current) == mode;
}

mode_t mode_of(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return 0;
  return info.st_mode & 0777;
}

// ----- run inside a prepared bus -----

TEST(SecretStoreInsideBus, KeepsSecretsInTheSecretService) {
  if (!inner_mode("keyring")) GTEST_SKIP() << "runs inside the keyring case's own bus";
  testing::TempDir dir;
  SecretStore secrets(dir / "data" / "secrets.json");
  ASSERT_EQ(secrets.backend(), SecretStore::Backend::kSecretService);
  ASSERT_TRUE(secrets.set("auth_tokens", R"({"token":"t1"})"));
  EXPECT_EQ(secrets.get("auth_tokens").value(), std::optional<std::string>(R"({"token":"t1"})"));
  ASSERT_TRUE(secrets.set("auth_tokens", "t2"));
  EXPECT_EQ(secrets.get("auth_tokens").value(), std::optional<std::string>("t2"));

  // Another store on the same service sees it: it lives in the keyring, not in this object.
  SecretStore other(dir / "elsewhere" / "secrets.json");
  EXPECT_EQ(other.get("auth_tokens").value(), std::optional<std::string>("t2"));

  ASSERT_TRUE(secrets.remove("auth_tokens"));
  EXPECT_EQ(secrets.get("auth_tokens").value(), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(dir / "data" / "secrets.json"));
}

TEST(SecretStoreInsideBus, FallsBackToAnOwnerOnlyFile) {
  if (!inner_mode("none")) GTEST_SKIP() << "runs inside the no-service case's own bus";
  testing::TempDir dir;
  std::filesystem::path file = dir / "data" / "secrets.json";
  SecretStore secrets(file);

  ::testing::internal::CaptureStderr();
  ASSERT_EQ(secrets.backend(), SecretStore::Backend::kFile);
  ASSERT_TRUE(secrets.set("auth_tokens", "value-never-printed"));
  ASSERT_TRUE(secrets.set("other", "x"));
  std::string diagnostics = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(diagnostics.begin(), diagnostics.end(), '\n'), 1) << diagnostics;
  EXPECT_EQ(diagnostics.find("value-never-printed"), std::string::npos);

  EXPECT_EQ(mode_of(file), 0600u);
  EXPECT_EQ(mode_of(file.parent_path()), 0700u);
  SecretStore reopened(file);
  EXPECT_EQ(reopened.get("auth_tokens").value(), std::optional<std::string>("value-never-printed"));
  ASSERT_TRUE(reopened.remove("auth_tokens"));
  EXPECT_EQ(secrets.get("auth_tokens").value(), std::nullopt);
  EXPECT_EQ(secrets.get("other").value(), std::optional<std::string>("x"));
}

// A gnome-keyring Secret Service on this process's bus, started and stopped by the test. Its
// login keyring (kept under XDG_DATA_HOME) is created, or unlocked, with a test password.
class KeyringDaemon {
 public:
  KeyringDaemon() {
    std::vector<std::string> args = {"gnome-keyring-daemon", "--foreground", "--unlock",
                                     "--components=secrets"};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int input = -1;
    GError* error = nullptr;
    if (!g_spawn_async_with_pipes(nullptr, argv.data(), nullptr,
                                  GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD |
                                              G_SPAWN_STDOUT_TO_DEV_NULL),
                                  nullptr, nullptr, &pid_, &input, nullptr, nullptr, &error)) {
      ADD_FAILURE() << error->message;
      g_clear_error(&error);
      return;
    }
    static constexpr char kPassword[] = "test-password";
    EXPECT_EQ(write(input, kPassword, sizeof kPassword - 1), ssize_t(sizeof kPassword - 1));
    close(input);
  }
  ~KeyringDaemon() { stop(); }

  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
  }

 private:
  GPid pid_ = 0;
};

// Waits, within a generous limit, until the store sees the wanted backend.
bool reaches(SecretStore& secrets, SecretStore::Backend wanted) {
  for (int i = 0; i < 300; ++i) {
    if (secrets.backend() == wanted) return true;
    g_usleep(50'000);
  }
  return false;
}

TEST(SecretStoreInsideBus, MovesTheFileIntoTheKeyringWhenItReturns) {
  if (!inner_mode("returning")) GTEST_SKIP() << "runs inside the returning-keyring case's own bus";
  testing::TempDir dir;
  std::filesystem::path file = dir / "data" / "secrets.json";
  SecretStore secrets(file);

  // An earlier session, signed in while the keyring was there.
  auto keyring = std::make_unique<KeyringDaemon>();
  ASSERT_TRUE(reaches(secrets, SecretStore::Backend::kSecretService));
  ASSERT_TRUE(secrets.set("auth_tokens", "old-account"));
  ASSERT_TRUE(secrets.set("refresh", "old-refresh"));
  keyring->stop();

  // The keyring is away: a new sign-in and a removal go to the file.
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(reaches(secrets, SecretStore::Backend::kFile));
  ASSERT_TRUE(secrets.set("auth_tokens", "new-account"));
  ASSERT_TRUE(secrets.remove("refresh"));
  ASSERT_TRUE(secrets.set("device", "d1"));
  std::string diagnostics = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(diagnostics.find("new-account"), std::string::npos);
  EXPECT_EQ(secrets.get("auth_tokens").value(), std::optional<std::string>("new-account"));
  EXPECT_EQ(secrets.get("refresh").value(), std::nullopt);
  ASSERT_TRUE(std::filesystem::exists(file));

  // Back again, with its older tokens: the file's newer ones win, and the file goes.
  keyring = std::make_unique<KeyringDaemon>();
  ASSERT_TRUE(reaches(secrets, SecretStore::Backend::kSecretService));
  auto moved = secrets.get("auth_tokens");
  ASSERT_TRUE(moved) << moved.error();
  EXPECT_EQ(*moved, std::optional<std::string>("new-account"));
  EXPECT_FALSE(std::filesystem::exists(file)) << "the secrets left the file";
  EXPECT_EQ(secrets.get("refresh").value(), std::nullopt) << "removed while away";
  EXPECT_EQ(secrets.get("device").value(), std::optional<std::string>("d1"));
  // They live in the keyring: another store without the file sees them.
  SecretStore other(dir / "elsewhere" / "secrets.json");
  EXPECT_EQ(other.get("auth_tokens").value(), std::optional<std::string>("new-account"));
}

// A session bus that can start no service, so no Secret Service answers until a test starts one.
std::filesystem::path bus_without_services(const testing::TempDir& home) {
  std::filesystem::path config = home / "session.conf";
  std::ofstream(config) << R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=)" << home.path().string()
                        << R"(</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";
  return config;
}

// ----- the cases -----

TEST(SecretStore, UsesTheSecretServiceWhenOneRuns) {
  if (!have("dbus-run-session") || !have("gnome-keyring-daemon")) {
    GTEST_SKIP() << "needs dbus-run-session and gnome-keyring-daemon (packages dbus, "
                    "gnome-keyring)";
  }
  testing::TempDir home;
  // A fresh login keyring, created unlocked with a test password, becomes the default.
  RunOutcome outcome = run_inside_bus(
      home, "SecretStoreInsideBus.KeepsSecretsInTheSecretService", "keyring",
      "printf test-password | gnome-keyring-daemon --unlock --daemonize --components=secrets "
      ">/dev/null");
  expect_inner_passed(outcome);
}

TEST(SecretStore, FallsBackToAFileWithoutASecretService) {
  if (!have("dbus-run-session")) GTEST_SKIP() << "needs dbus-run-session (package dbus)";
  testing::TempDir home;
  std::filesystem::path config = bus_without_services(home);
  RunOutcome outcome = run_inside_bus(home, "SecretStoreInsideBus.FallsBackToAnOwnerOnlyFile",
                                      "none", "true", config.string());
  expect_inner_passed(outcome);
}

TEST(SecretStore, MovesSecretsIntoTheKeyringWhenItReturns) {
  if (!have("dbus-run-session") || !have("gnome-keyring-daemon")) {
    GTEST_SKIP() << "needs dbus-run-session and gnome-keyring-daemon (packages dbus, "
                    "gnome-keyring)";
  }
  testing::TempDir home;
  std::filesystem::path config = bus_without_services(home);
  RunOutcome outcome =
      run_inside_bus(home, "SecretStoreInsideBus.MovesTheFileIntoTheKeyringWhenItReturns",
                     "returning", "true", config.string());
  expect_inner_passed(outcome);
}

}  // namespace
}  // namespace nobra::addons
