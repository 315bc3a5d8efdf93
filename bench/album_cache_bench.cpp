// cache_album_images over 250 images, twice: the first pass downloads, the second must be
// answered from disk with zero requests. Prints both times, the request counts and the ratio
// first pass / second pass.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_load.h"
#include "src/album_cache.h"
#include "tests/native/support/fake_app_handle.h"
#include "tests/native/support/loopback_server.h"
#include "tests/native/support/temp_dir.h"

namespace {

using namespace nobra;
using Clock = std::chrono::steady_clock;

constexpr int kItems = 250;
// 250 bodies of this size make about 73 MiB for a full download pass.
constexpr std::size_t kImageSize = 300 * 1024;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main() {
  bench::print_load("at start");
  // The handler captures the body by reference, so it is declared before the server and destroyed
  // after it.
  const std::string body(kImageSize, 'j');
  testing::LoopbackServer server;
  server.server().set_keep_alive_timeout(5);
  server.server().Get(R"(/img/(\d+))", [&](const httplib::Request&, httplib::Response& response) {
    response.set_content(body, "image/jpeg");
  });
  server.start();

  testing::TempDir dir;
  testing::FakeAppHandle app(dir.path());
  std::vector<CacheImageItem> items;
  for (int i = 0; i < kItems; ++i) {
    const std::string key = "bookings/42/IMG_" + std::to_string(i) + ".jpg";
    // The same key serves as cache_key and storage_key, and differs for each item. The query is
    // not part of the path the route matches.
    items.push_back({server.url("/img/" + std::to_string(i) + "?signature=abc"), key, key});
  }

  const auto first_start = Clock::now();
  auto first = album_cache::cache_album_images(app, items);
  const double first_time = seconds_since(first_start);
  // The server's counter keeps running, so the first pass is read here, before the second starts,
  // and subtracted later: 250 and then still 250 gives 0 for the second pass.
  const int first_requests = server.requests();

  const auto second_start = Clock::now();
  auto second = album_cache::cache_album_images(app, items);
  const double second_time = seconds_since(second_start);
  const int second_requests = server.requests() - first_requests;

  // Both results are checked before value() is called below, since value() on a failed Result
  // throws. If both passes failed, the first error is the one printed.
  if (!first || !second) {
    std::fprintf(stderr, "cache_album_images failed: %s\n",
                 (!first ? first.error() : second.error()).c_str());
    return 1;
  }
  int reused = 0;
  for (const auto& result : second.value()) reused += result.reused ? 1 : 0;
  std::printf("cache_album_images %d items: first pass %.3f s, %d requests\n", kItems, first_time,
              first_requests);
  std::printf("second pass %.3f s, %d requests, %d of %d reused (target: 0 requests)\n",
              second_time, second_requests, reused, kItems);
  std::printf("ratio first/second: %.1f\n", first_time / second_time);
  // Comes before the verdict because print_load also records the highest load seen, which verdict
  // and exit_status compare with the limit.
  bench::print_load("at end");
  // The times play no part in the outcome. Every item must also be flagged as reused, so a result
  // list that came back short fails even with zero requests.
  const bool ok = second_requests == 0 && reused == kItems;
  std::printf("verdict: %s\n", bench::verdict(ok));
  // On a machine too busy to judge, this is 0 even when the target was missed.
  return bench::exit_status(ok);
}
