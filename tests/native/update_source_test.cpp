/*
 * Checks the steps of an update: accepting an address, turning a manifest into an offer, tying the
 * signed comment to that offer, downloading the package and replacing the executable. The address,
 * manifest and comment tests work on strings alone, the download tests talk to a LocalServer on
 * loopback, and the install test works in a TempDir. Results convert to bool and carry an error
 * text, which several tests compare word for word, so rewording a message breaks them.
 */
#include "shell/addons/update_source.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>

#include <fstream>
#include <thread>

#include "support/temp_dir.h"

namespace nobra::addons {
namespace {

// Plain http is accepted only for loopback hosts, including the rest of the 127 range and IPv6.
// The host 127.0.0.1.evil.example is a DNS name that merely starts like a loopback address, so a
// prefix comparison would wrongly let it through.
TEST(UpdateSource, AddressTable) {
  struct Case {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://updates.nobra.studio/updater/latest.json", true},
      {"http://127.0.0.1:47800/updater/latest.json", true},
      {"http://127.1.2.3/latest.json", true},
      {"http://localhost:8080/latest.json", true},
      {"http://[::1]:8080/latest.json", true},
      {"http://updates.nobra.studio/updater/latest.json", false},
      {"http://127.0.0.1.evil.example/latest.json", false},
      {"http://10.0.0.1/latest.json", false},
      {"ftp://127.0.0.1/latest.json", false},
      {"file:///tmp/latest.json", false},
      {"not a url", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<bool>(check_update_url(c.url)), c.allowed) << c.url;
  }
}

// Builds a manifest with a single package. Passing a platform other than kUpdatePlatform gives one
// that has nothing for this machine.
std::string manifest(const std::string& version, const std::string& platform = kUpdatePlatform) {
  return Json{{"version", version},
              {"notes", "Faster uploads"},
              {"pub_date", "2025-05-01T10:00:00Z"},
              {"platforms",
               {{platform, {{"signature", "c2ln"}, {"url", "https://updates.example/nobra"}}}}}}
      .dump();
}

// The installed version is 0.5.3 throughout. A pre-release ranks below its own release, so
// 0.5.3-rc.1 is not offered, while 1.0.0-beta.1 still beats 0.5.3.
TEST(UpdateSource, OnlyANewerVersionIsOffered) {
  struct Case {
    std::string offered;
    bool offers;
  } cases[] = {{"0.5.4", true},   {"v0.6.0", true}, {"1.0.0-beta.1", true}, {"0.5.3", false},
               {"v0.5.3", false}, {"0.5.2", false}, {"0.5.3-rc.1", false}};
  for (const auto& c : cases) {
    // The result has two layers: the outer one fails when the manifest cannot be used, and the
    // inner optional is empty when the manifest is good but holds nothing newer.
    auto offer = read_manifest(manifest(c.offered), "0.5.3", kUpdatePlatform);
    ASSERT_TRUE(offer) << c.offered << ": " << offer.error();
    EXPECT_EQ(offer->has_value(), c.offers) << c.offered;
  }
  // The leading v is dropped from the version handed to the page, so v0.6.0 becomes 0.6.0.
  auto offer = read_manifest(manifest("v0.6.0"), "0.5.3", kUpdatePlatform).value().value();
  EXPECT_EQ(offer.to_page(), Json::parse(R"({"version":"0.6.0","currentVersion":"0.5.3",
      "date":"2025-05-01T10:00:00Z","body":"Faster uploads"})"));
  EXPECT_EQ(offer.url, "https://updates.example/nobra");
  EXPECT_EQ(offer.signature, "c2ln");
}

TEST(UpdateSource, ManifestFaults) {
  EXPECT_FALSE(read_manifest("not json", "0.5.3", kUpdatePlatform));
  EXPECT_FALSE(read_manifest(R"({"version": "soon"})", "0.5.3", kUpdatePlatform));
  // A newer version without a package for this machine is an error, not an empty offer.
  auto other_platform =
      read_manifest(manifest("0.6.0", "darwin-aarch64"), "0.5.3", kUpdatePlatform);
  ASSERT_FALSE(other_platform);
  EXPECT_EQ(other_platform.error(),
            std::string("The update has no package for ") + kUpdatePlatform);
  // An old version is no offer even when this machine has no package in it.
  auto old = read_manifest(manifest("0.5.0", "darwin-aarch64"), "0.5.3", kUpdatePlatform);
  ASSERT_TRUE(old);
  EXPECT_FALSE(old->has_value());
}

TEST(UpdateSource, TheSignedCommentMustNameTheOfferedRelease) {
  UpdateOffer offer;
  offer.version = "0.6.0";
  offer.url = "https://updates.example/packages/nobra_0.6.0_amd64%2Btest.tar.gz?sig=x";
  // The name is the last path segment without its query and with percent escapes decoded, so %2B
  // becomes a plus sign.
  EXPECT_EQ(offered_file_name(offer.url), "nobra_0.6.0_amd64+test.tar.gz");
  struct Case {
    const char* comment;
    bool bound;
  } cases[] = {
      {"timestamp:1700000000\tfile:nobra_0.6.0_amd64+test.tar.gz\tversion:0.6.0", true},
      {"version:v0.6.0 file:nobra_0.6.0_amd64+test.tar.gz", true},
      // An older signed build offered as a newer one.
      {"timestamp:1700000000\tfile:nobra_0.6.0_amd64+test.tar.gz\tversion:0.5.2", false},
      {"timestamp:1700000000\tfile:nobra_0.5.2_amd64.tar.gz\tversion:0.6.0", false},
      {"timestamp:1700000000\tfile:nobra_0.6.0_amd64+test.tar.gz", false},
      {"timestamp:1700000000\tversion:0.6.0", false},
      {"timestamp:1700000000\tfile:nobra\tversion:0.6.0.1", false},
      {"", false},
  };
  // Both the file and the version field must be present and match the offer. Their order does not
  // matter, a space separates them as well as a tab, and a v before the version is accepted.
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<bool>(check_release_binding(c.comment, offer)), c.bound) << c.comment;
  }
  EXPECT_EQ(
      check_release_binding("file:nobra_0.6.0_amd64+test.tar.gz\tversion:0.5.2", offer).error(),
      "The update's signature is not for version 0.6.0");
}

// A loopback server for one test.
class LocalServer {
 public:
  LocalServer() {
    // Binding before the thread starts makes the port known to url() at once. The constructor then
    // waits until the server runs, so a test cannot send a request too early.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LocalServer() {
    // Stopping makes the listen call return. Without it join would block forever, and destroying a
    // thread that was not joined ends the process.
    server_.stop();
    thread_.join();
  }
  httplib::Server& server() { return server_; }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

TEST(UpdateSource, DownloadEventsAddUpToTheSize) {
  LocalServer local;
  std::string package(3 * 1024 * 1024 + 17, 'x');
  local.server().Get("/nobra", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(package, "application/octet-stream");
  });
  local.server().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content("gone", "text/plain");
  });

  std::optional<std::uint64_t> announced;
  int started = 0;
  std::uint64_t received = 0;
  TransferObserver observer;
  observer.on_started = [&](std::optional<std::uint64_t> length) {
    ++started;
    announced = length;
  };
  // Chunk sizes are summed because the number and size of the pieces are up to the transfer.
  observer.on_chunk = [&](std::size_t bytes) { received += bytes; };
  // The second argument is an inclusive limit: a body of exactly that size passes, and the last
  // request below fails with one byte less.
  auto response = http_get(local.url("/nobra"), package.size(), observer);
  ASSERT_TRUE(response) << response.error();
  EXPECT_EQ(response->status, 200);
  EXPECT_EQ(response->body, package);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(announced, std::optional<std::uint64_t>(package.size()));
  EXPECT_EQ(received, package.size());

  // An error answer reports no progress.
  started = 0;
  received = 0;
  auto missing = http_get(local.url("/missing"), 1024, observer);
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);
  EXPECT_EQ(started, 0);
  EXPECT_EQ(received, 0u);

  auto too_large = http_get(local.url("/nobra"), package.size() - 1, observer);
  EXPECT_FALSE(too_large);
}

TEST(UpdateSource, RedirectsStayOnTheAddressesServer) {
  LocalServer local;
  LocalServer other;
  const std::string package =
      "\x7f"
      "ELF package";
  for (auto* server : {&local, &other}) {
    server->server().Get("/nobra", [&](const httplib::Request&, httplib::Response& res) {
      res.set_content(package, "application/octet-stream");
    });
  }
  auto redirect = [&](const std::string& path, const std::string& target) {
    // The target is captured by value since the handler runs after this call has returned, when
    // the reference may no longer be valid.
    local.server().Get(path, [target](const httplib::Request&, httplib::Response& res) {
      res.set_redirect(target);
    });
  };
  // An empty path leaves just the scheme, host and port, so cutting the prefix yields the port
  // digits.
  const std::string port = local.url("").substr(std::string("http://127.0.0.1:").size());
  redirect("/same", local.url("/nobra"));
  redirect("/relative", "/nobra");
  redirect("/twice", "/same");
  redirect("/other-port", other.url("/nobra"));
  // This leads back to the same server on the same port, but under another host name, which
  // already counts as another server.
  redirect("/other-host", "http://localhost:" + port + "/nobra");
  // The path redirects to itself, so only a limit on the number of hops can end the request.
  redirect("/loop", "/loop");

  for (const char* path : {"/same", "/relative", "/twice"}) {
    auto response = http_get(local.url(path), 1024);
    ASSERT_TRUE(response) << path << ": " << response.error();
    EXPECT_EQ(response->status, 200) << path;
    EXPECT_EQ(response->body, package) << path;
  }
  for (const char* path : {"/other-port", "/other-host"}) {
    auto response = http_get(local.url(path), 1024);
    ASSERT_FALSE(response) << path;
    EXPECT_EQ(response.error(), "The update server redirected to another server") << path;
  }
  auto loop = http_get(local.url("/loop"), 1024);
  ASSERT_FALSE(loop);
  EXPECT_EQ(loop.error(), "The update server redirected too often");
}

mode_t mode_of(const std::filesystem::path& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  // The mask drops the file type and keeps the permission, setuid, setgid and sticky bits, so a
  // regular file with st_mode 0100755 gives 0755.
  return info.st_mode & 07777;
}

TEST(UpdateSource, InstallReplacesTheExecutableAtomicallyKeepingItsMode) {
  testing::TempDir dir;
  std::filesystem::path program = dir / "nobra";
  std::ofstream(program) << "\x7f"
                            "ELF old";
  std::filesystem::permissions(program, std::filesystem::perms(0755));
  std::ifstream held(program);  // a running copy keeps reading the old file

  ASSERT_TRUE(install_executable(program,
                                 "\x7f"
                                 "ELF new"));
  std::ifstream fresh(program);
  std::string now((std::istreambuf_iterator<char>(fresh)), {});
  // The stream was opened before the install, so it yields the old bytes only if the new program
  // took over the name as a separate file. Writing into the existing file would show the new bytes
  // here.
  std::string before((std::istreambuf_iterator<char>(held)), {});
  EXPECT_EQ(now,
            "\x7f"
            "ELF new");
  EXPECT_EQ(before,
            "\x7f"
            "ELF old");
  EXPECT_EQ(mode_of(program), 0755u);

  // Content that does not start with the ELF magic is refused, and the program installed before
  // stays in place.
  EXPECT_FALSE(install_executable(program, "<html>not a program</html>"));
  std::ifstream after(program);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), {}),
            "\x7f"
            "ELF new");
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
    ++files;
  // Just the program remains, so neither the successful install nor the refused one leaves a
  // temporary file beside it.
  EXPECT_EQ(files, 1u);
}

}  // namespace
}  // namespace nobra::addons
