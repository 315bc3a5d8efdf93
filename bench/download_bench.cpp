// download_files against curl's own parallel mode: 500 files of 2 MB from a loopback server into
// a folder, four transfers at a time each. download_files has every file on disk before it gets
// its name, so curl's time includes one sync of its folder's file system afterwards (sync -f),
// the cheapest way for it to reach the same state. Rounds alternate between the two, so a busy
// machine slows both alike; prints the best of each and the ratio (curl + sync) / ours with its
// verdict (1.0 = as fast; the target is at least 0.9).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_load.h"
#include "src/download.h"
#include "src/process/child_process.h"
#include "tests/native/support/fake_app_handle.h"
#include "tests/native/support/loopback_server.h"
#include "tests/native/support/temp_dir.h"

namespace {

using namespace nobra;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFiles = 500;
constexpr std::size_t kFileSize = 2 * 1024 * 1024;
constexpr int kRounds = 3;
constexpr double kTarget = 0.9;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void empty_folder(const fs::path& folder) {
  fs::remove_all(folder);
  fs::create_directories(folder);
}

}  // namespace

int main() {
  bench::print_load("at start");
  const std::string body(kFileSize, 'x');
  testing::LoopbackServer server;
  server.server().set_keep_alive_timeout(5);
  server.server().Get(R"(/f/(\d+))", [&](const httplib::Request&, httplib::Response& response) {
    response.set_content(body, "application/octet-stream");
  });
  server.start();

  testing::TempDir dir;
  testing::FakeAppHandle app(dir.path());
  std::vector<DownloadItem> items;
  std::ofstream config(dir / "curl.conf");
  for (int i = 0; i < kFiles; ++i) {
    const std::string name = "IMG_" + std::to_string(i) + ".jpg";
    const std::string url = server.url("/f/" + std::to_string(i));
    items.push_back({url, name});
    config << "url = \"" << url << "\"\noutput = \"" << (dir / "curl" / name).string() << "\"\n";
  }
  config.close();

  double ours = 1e9;
  double theirs = 1e9;
  double curl_alone = 1e9;
  for (int round = 0; round < kRounds; ++round) {
    empty_folder(dir / "ours");
    const auto start = Clock::now();
    auto summary = download::download_files(app, "bench", (dir / "ours").string(), items);
    const double elapsed = seconds_since(start);
    if (!summary || summary->saved != kFiles) {
      std::fprintf(stderr, "download_files failed\n");
      return 1;
    }
    ours = std::min(ours, elapsed);

    empty_folder(dir / "curl");
    const auto curl_start = Clock::now();
    auto curl = child_process::run(
        {"curl", "-sS", "-Z", "--parallel-max", "4", "-K", (dir / "curl.conf").string()},
        std::chrono::minutes(10));
    const double curl_elapsed = seconds_since(curl_start);
    auto synced =
        child_process::run({"sync", "-f", (dir / "curl").string()}, std::chrono::minutes(10));
    const double synced_elapsed = seconds_since(curl_start);
    if (!curl || !curl->succeeded() || !synced || !synced->succeeded()) {
      std::fprintf(stderr, "curl or sync failed\n");
      return 1;
    }
    curl_alone = std::min(curl_alone, curl_elapsed);
    theirs = std::min(theirs, synced_elapsed);
  }

  const double megabytes = double{kFiles} * kFileSize / (1024 * 1024);
  const double ratio = theirs / ours;
  std::printf("download_files %d x 2 MB: %.3f s (%.0f MB/s)\n", kFiles, ours, megabytes / ours);
  std::printf("curl -Z --parallel-max 4, then sync -f: %.3f s (%.0f MB/s; curl alone %.3f s)\n",
              theirs, megabytes / theirs, curl_alone);
  bench::print_load("at end");
  std::printf("ratio (curl + sync)/ours: %.2f (target >= %.2f): %s\n", ratio, kTarget,
              bench::verdict(ratio >= kTarget));
  return bench::exit_status(ratio >= kTarget);
}
