// Storage uploads against curl on loopback: one 2 GiB upload_file against `curl -T`, six at once
// against `curl -Z --parallel-max 6`, and a 500 MB tus upload cut at 60 % and resumed (bytes
// counted at the server). The files are sparse, so the disk is not what is measured; the peer
// is the tests' storage server in this process, counting bytes without keeping them.
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "bench_load.h"
#include "src/stream_upload.h"
#include "tests/native/support/fake_desktop.h"
#include "tests/native/support/storage_server.h"
#include "tests/native/support/temp_dir.h"
#include "tests/native/support/upload_files.h"

// main runs three measurements in turn, and each sets up its own storage server and input files,
// so no byte counts or faults carry over. In the two throughput measurements every round times our
// upload first and curl second, and a round in which either fails ends the measurement with false.
// Missing the speed target only changes the printed verdict, not the exit code. The resume
// measurement is different: its result depends on exact byte counts and a matching fingerprint,
// and its times are only printed.
extern char** environ;

namespace {

using nobra::testing::StorageServer;
using Clock = std::chrono::steady_clock;

// The sizes are repeated as plain text in the printed lines ("2 GiB", "512 MiB", "500 MB"), so a
// change here needs a change there too. The ULL suffix matters: 2 << 30 does not fit in a 32-bit
// int.
constexpr std::uint64_t kBigFile = 2ULL << 30;
constexpr std::uint64_t kParallelFile = 512ULL << 20;
constexpr int kParallel = 6;
constexpr std::uint64_t kVideo = 500'000'000;

// Counts events the way the shell would receive them, without keeping them.
class CountingAppHandle : public nobra::AppHandle {
 public:
  nobra::Desktop& desktop() override { return desktop_; }
  void emit(std::string_view, nobra::Json) override { ++events; }
  void emit_to(std::string_view, std::string_view, nobra::Json) override { ++events; }
  // Runs the task at once on the calling thread, since this program has no main loop to post it
  // to.
  void run_on_main(std::function<void()> task) override { task(); }
  std::filesystem::path app_data_dir() const override { return {}; }
  std::filesystem::path app_config_dir() const override { return {}; }
  std::filesystem::path app_cache_dir() const override { return {}; }
  // Atomic because six_at_once shares one handle among all its upload threads.
  std::atomic<std::uint64_t> events{0};

 private:
  nobra::testing::FakeDesktop desktop_;
};

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Peak resident memory since the last reset, in MiB.
void reset_peak_memory() { std::ofstream("/proc/self/clear_refs") << "5"; }
double peak_memory_mib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The kernel gives this value in kB. For "VmHWM:   51200 kB", substr(6) drops the label, stod
    // skips the blanks and stops at the unit, and 51200 / 1024 gives 50 MiB.
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  // Without a VmHWM line the figure is 0, which reads as "unknown" rather than as a failure.
  return 0;
}

// Runs curl with these arguments and answers the seconds it took, or a negative number.
double time_curl(std::vector<std::string> args) {
  // The common options go in front of the caller's. args is a copy, so six_at_once can pass the
  // same list every round without it growing. --fail turns an HTTP error status into a non-zero
  // exit code, and the empty "Expect:" header stops curl from waiting for a 100-continue reply.
  args.insert(args.begin(), {"curl", "-sS", "--fail", "--no-progress-meter", "-H", "Expect:"});
  std::vector<char*> argv;
  // These pointers refer to the strings inside args, so args must not change from here until the
  // spawn.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The clock covers starting the process as well as the transfer, so curl's start-up is part of
  // its time.
  const auto start = Clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return seconds_since(start);
}

double mib_per_second(std::uint64_t bytes, double seconds) {
  // For example, 2 GiB in 2 s is 2147483648 / 1048576 / 2 = 1024 MiB/s.
  return static_cast<double>(bytes) / (1 << 20) / seconds;
}

// Reads the file once so that every contender finds it in the page cache.
void warm(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> buffer(1 << 20);
  // The last, shorter block makes read report failure and ends the loop, but its bytes have been
  // read by then, so the tail is cached too.
  while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()))) {
  }
}

// Both contenders run kRounds times, alternating; the best time of each counts.
constexpr int kRounds = 3;

bool one_big_file(const nobra::testing::TempDir& dir) {
  StorageServer storage(StorageServer::make_options([](auto& o) {
    o.fingerprint_bodies = false;
    o.keep_body_up_to = 0;
  }));
  const std::string file = (dir / "big.bin").string();
  nobra::testing::write_sparse_file(file, kBigFile);
  warm(file);
  // The times start far above any real run, so the first round always replaces them.
  double ours_seconds = 1e9, curl_seconds = 1e9, peak = 0, before = 0;
  std::uint64_t events = 0;
  for (int round = 0; round < kRounds; ++round) {
    CountingAppHandle app;
    // Resetting each round keeps the peak to this upload. The server runs in this process and is
    // included; curl is a separate process and is not.
    reset_peak_memory();
    before = peak_memory_mib();
    auto start = Clock::now();
    auto ours = nobra::stream_upload::upload_file(app, storage.presign_put("ours"), file, "f",
                                                  "application/octet-stream");
    ours_seconds = std::min(ours_seconds, seconds_since(start));
    peak = std::max(peak, peak_memory_mib());
    events = app.events;
    // A call can fail in two ways: no result at all, or a result whose success is false and which
    // carries its own error text.
    if (!ours.ok() || !ours->success) {
      std::printf("upload_file failed: %s\n",
                  ours.ok() ? ours->error->c_str() : ours.error().c_str());
      return false;
    }
    const double curl = time_curl({"-o", "/dev/null", "-T", file, storage.presign_put("curl")});
    if (curl < 0) return std::puts("curl -T failed"), false;
    curl_seconds = std::min(curl_seconds, curl);
  }
  std::printf(
      "one file, 2 GiB (best of %d): upload_file %.2f s (%.0f MiB/s, %llu events), curl -T "
      "%.2f s (%.0f MiB/s)\n",
      kRounds, ours_seconds, mib_per_second(kBigFile, ours_seconds),
      static_cast<unsigned long long>(events), curl_seconds,
      mib_per_second(kBigFile, curl_seconds));
  // Curl's time is divided by ours, so higher is better for upload_file: 2.0 s against 2.5 s gives
  // 0.80 and just meets the target.
  std::printf("  throughput ratio upload_file/curl: %.2f (target >= 0.80): %s\n",
              curl_seconds / ours_seconds, bench::verdict(curl_seconds / ours_seconds >= 0.80));
  std::printf(
      "  peak resident memory: %.1f MiB before, %.1f MiB during (flat: the file is "
      "streamed)\n",
      before, peak);
  return true;
}

bool six_at_once(const nobra::testing::TempDir& dir) {
  StorageServer storage(StorageServer::make_options([](auto& o) {
    o.fingerprint_bodies = false;
    o.keep_body_up_to = 0;
  }));
  std::vector<std::string> files;
  for (int i = 0; i < kParallel; ++i) {
    files.push_back((dir / ("p" + std::to_string(i) + ".bin")).string());
    nobra::testing::write_sparse_file(files.back(), kParallelFile);
    warm(files.back());
  }
  std::vector<std::string> curl_args = {"-Z", "--parallel-max", std::to_string(kParallel)};
  for (int i = 0; i < kParallel; ++i) {
    // Each file gets its own -o, because curl pairs outputs with URLs one to one.
    curl_args.insert(curl_args.end(), {"-o", "/dev/null", "-T", files[i],
                                       storage.presign_put("c" + std::to_string(i))});
  }
  double ours_seconds = 1e9, curl_seconds = 1e9;
  for (int round = 0; round < kRounds; ++round) {
    CountingAppHandle app;
    std::atomic<int> failures{0};
    auto start = Clock::now();
    std::vector<std::thread> workers;
    for (int i = 0; i < kParallel; ++i) {
      // i is captured by value because the loop changes it while threads are running. The rest is
      // captured by reference and outlives the threads, which are joined within the same round.
      workers.emplace_back([&, i] {
        auto r =
            nobra::stream_upload::upload_file(app, storage.presign_put("o" + std::to_string(i)),
                                              files[i], "f" + std::to_string(i), "a/b");
        if (!r.ok() || !r->success) ++failures;
      });
    }
    // All threads are joined before the clock is read, so the time is that of the slowest upload,
    // and failures is final when checked.
    for (auto& w : workers) w.join();
    ours_seconds = std::min(ours_seconds, seconds_since(start));
    if (failures > 0) return std::puts("parallel upload_file failed"), false;
    const double curl = time_curl(curl_args);
    if (curl < 0) return std::puts("curl -Z failed"), false;
    curl_seconds = std::min(curl_seconds, curl);
  }
  const std::uint64_t total = kParallelFile * kParallel;
  std::printf(
      "six files of 512 MiB at once (best of %d): upload_file %.2f s (%.0f MiB/s), curl -Z "
      "%.2f s (%.0f MiB/s)\n",
      kRounds, ours_seconds, mib_per_second(total, ours_seconds), curl_seconds,
      mib_per_second(total, curl_seconds));
  std::printf("  throughput ratio upload_file/curl: %.2f (target >= 0.80): %s\n",
              curl_seconds / ours_seconds, bench::verdict(curl_seconds / ours_seconds >= 0.80));
  return true;
}

bool tus_resume(const nobra::testing::TempDir& dir) {
  // Fingerprinting is not switched off here, unlike in the other two measurements, because the end
  // of this one compares the stored content with the file.
  StorageServer storage(StorageServer::make_options([](auto& o) { o.keep_body_up_to = 0; }));
  const std::string file = (dir / "video.mov").string();
  nobra::testing::write_sparse_file(file, kVideo);
  const std::string url = storage.create_tus_upload("v", kVideo);
  // 500,000,000 / 10 * 6 = 300,000,000 bytes.
  const std::uint64_t cut = kVideo / 10 * 6;
  storage.set_faults(StorageServer::make_faults([&](auto& f) { f.tus_cut_at_offset = cut; }));
  CountingAppHandle app;

  auto start = Clock::now();
  auto first = nobra::stream_upload::upload_video_tus(app, url, file, "v");
  const double first_seconds = seconds_since(start);
  const std::uint64_t kept = storage.tus_upload("v").offset;
  // The first call has to return a result with success false. If it succeeded, the cut never took
  // effect and there is nothing to resume.
  if (!first.ok() || first->success)
    return std::puts("the cut did not interrupt the upload"), false;

  // The fault must be cleared before the second call, which uses the same URL and has to get past
  // the cut.
  storage.set_faults({});
  // bytes_received also counts the first call, so its value is noted here and subtracted later.
  const std::uint64_t received_before = storage.tus_upload("v").bytes_received;
  start = Clock::now();
  auto second = nobra::stream_upload::upload_video_tus(app, url, file, "v");
  const double second_seconds = seconds_since(start);
  const auto upload = storage.tus_upload("v");
  if (!second.ok() || !second->success || upload.offset != kVideo) {
    return std::puts("the resumed upload did not finish"), false;
  }
  const std::uint64_t resent = upload.bytes_received - received_before;
  const bool intact = upload.fingerprint == nobra::testing::file_fingerprint(file, 0, kVideo);
  std::printf(
      "tus 500 MB cut at 60 %%: first call %.2f s, stopped with \"%s\", storage kept %llu "
      "bytes\n",
      first_seconds, first->error->c_str(), static_cast<unsigned long long>(kept));
  std::printf(
      "  resumed call %.2f s sent %llu bytes (the rest: %llu); sent/total %.2f, sent/rest "
      "%.2f; content %s\n",
      second_seconds, static_cast<unsigned long long>(resent),
      static_cast<unsigned long long>(kVideo - kept),
      static_cast<double>(resent) / static_cast<double>(kVideo),
      static_cast<double>(resent) / static_cast<double>(kVideo - kept),
      intact ? "intact" : "DIFFERS");
  // With 300,000,000 bytes kept, exactly 200,000,000 must arrive in the second call; a larger
  // count means stored bytes were sent again.
  return resent == kVideo - kept && intact;
}

}  // namespace

int main() {
  bench::print_load("at start");
  nobra::testing::TempDir dir;
  bool ok = one_big_file(dir);
  // The call stands before && ok so that it runs even after an earlier failure; the other way
  // round it would be skipped.
  ok = six_at_once(dir) && ok;
  ok = tus_resume(dir) && ok;
  bench::print_load("at end");
  return ok ? 0 : 1;
}
