// Upload derivatives against public baselines, each run in a child process of its own so that
// wall time and peak memory (the child's maximum resident size) are measured the same way:
//   - review copy (2400 px, q97, marked) on one core vs vipsthumbnail and ImageMagick convert;
//   - renditions of a 45 MP JPEG vs one `vips resize` to the display size;
//   - RAW proof of a 24 MP synthetic DNG vs `dcraw_emu -h`, both on one core;
//   - one to six review copies at once (scaling of the six-permit gate).
// Inputs are generated on the first run into <bench dir>/inputs and reused.
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bench_load.h"
#include "src/imaging/vips_image.h"
#include "src/review_copy_warmup.h"
#include "src/upload.h"
#include "tests/fixtures/synthetic_dng.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using nobra::upload::DerivativeGate;

// Wall time and processor time (user and system, all threads). On a machine busy with other
// work the processor time still says how much work a run took; the wall time does not.
struct Timing {
  double seconds = 0;
  double cpu_seconds = 0;
};

struct Sample {
  double seconds = 0;     // the whole child process
  double op_seconds = 0;  // the operation alone, when the child reports it
  double peak_mb = 0;
  bool ok = false;
  double cpu_seconds = 0, op_cpu_seconds = 0;
};

struct Figures {
  double seconds = 0, op_seconds = 0, peak_mb = 0;
  bool ok = true;
  double cpu_seconds = 0, op_cpu_seconds = 0;
};

double process_cpu_seconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Times one stretch of work in the calling process.
class Stopwatch {
 public:
  Timing elapsed() const {
    return {std::chrono::duration<double>(Clock::now() - wall_).count(),
            process_cpu_seconds() - cpu_};
  }

 private:
  Clock::time_point wall_ = Clock::now();
  double cpu_ = process_cpu_seconds();
};

double cpu_of(const rusage& usage) {
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

int pinned_cpu() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  sched_getaffinity(0, sizeof allowed, &allowed);
  int last = 0;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &allowed)) last = cpu;
  }
  return last;
}

void pin_to_one_core() {
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(pinned_cpu(), &one);
  sched_setaffinity(0, sizeof one, &one);
  setenv("OMP_NUM_THREADS", "1", 1);
  setenv("VIPS_CONCURRENCY", "1", 1);
  setenv("MAGICK_THREAD_LIMIT", "1", 1);
}

// Runs `body` in a child; the child writes the times its operation took to the pipe.
// libvips is started only inside children, so no library threads are forked.
Sample run_child(bool one_core, const std::function<bool(Timing&)>& body) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return {};
  const auto started = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipe_fds[0]);
    if (one_core) pin_to_one_core();
    Timing op;
    const bool ok = body(op);
    if (write(pipe_fds[1], &op, sizeof op) != sizeof op) _exit(3);
    _exit(ok ? 0 : 1);
  }
  close(pipe_fds[1]);
  Sample sample;
  Timing op;
  if (read(pipe_fds[0], &op, sizeof op) == sizeof op) {
    sample.op_seconds = op.seconds;
    sample.op_cpu_seconds = op.cpu_seconds;
  }
  close(pipe_fds[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  sample.seconds = std::chrono::duration<double>(Clock::now() - started).count();
  sample.peak_mb = usage.ru_maxrss / 1024.0;
  sample.cpu_seconds = cpu_of(usage);
  sample.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return sample;
}

// A baseline program in a child of its own, output to /dev/null.
Sample run_program(const std::vector<std::string>& argv, bool one_core) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  const auto started = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (one_core) pin_to_one_core();
    const int null = ::open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  Sample sample;
  sample.seconds = std::chrono::duration<double>(Clock::now() - started).count();
  sample.peak_mb = usage.ru_maxrss / 1024.0;
  sample.cpu_seconds = cpu_of(usage);
  sample.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return sample;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

Figures repeat(int runs, const std::function<Sample()>& once) {
  std::vector<double> seconds, op_seconds, cpu_seconds, op_cpu_seconds;
  Figures figures;
  for (int i = 0; i < runs; ++i) {
    const Sample sample = once();
    figures.ok = figures.ok && sample.ok;
    seconds.push_back(sample.seconds);
    op_seconds.push_back(sample.op_seconds);
    cpu_seconds.push_back(sample.cpu_seconds);
    op_cpu_seconds.push_back(sample.op_cpu_seconds);
    figures.peak_mb = std::max(figures.peak_mb, sample.peak_mb);
  }
  figures.seconds = median(seconds);
  figures.op_seconds = median(op_seconds);
  figures.cpu_seconds = median(cpu_seconds);
  figures.op_cpu_seconds = median(op_cpu_seconds);
  return figures;
}

// Grain over smooth colour ramps: compresses about like a photo.
bool make_jpeg(const fs::path& path, int width, int height) {
  if (fs::exists(path)) return true;
  if (!nobra::vips::ensure_started()) return false;
  VipsImage *noise = nullptr, *xyz = nullptr, *ramps = nullptr, *joined = nullptr,
            *grainy = nullptr, *cast = nullptr;
  const double scale = 255.0 / std::max(width, height);
  const bool ok =
      !vips_gaussnoise(&noise, width, height, "mean", 128.0, "sigma", 30.0, nullptr) &&
      !vips_xyz(&xyz, width, height, nullptr) && !vips_linear1(xyz, &ramps, scale, 0.0, nullptr) &&
      !vips_bandjoin2(ramps, noise, &joined, nullptr) && !vips_cast_uchar(joined, &cast, nullptr) &&
      !vips_image_write_to_file(cast, path.c_str(), "Q", 90, nullptr);
  for (VipsImage* image : {noise, xyz, ramps, joined, grainy, cast}) {
    if (image) g_object_unref(image);
  }
  if (!ok) std::fprintf(stderr, "input: %s\n", nobra::vips::error_text().c_str());
  return ok;
}

bool make_inputs(const fs::path& dir) {
  fs::create_directories(dir);
  const Sample made = run_child(false, [&](Timing&) {
    if (!make_jpeg(dir / "24mp.jpg", 6000, 4000) || !make_jpeg(dir / "45mp.jpg", 8192, 5464)) {
      return false;
    }
    if (!fs::exists(dir / "24mp.dng")) {
      nobra::fixtures::DngOptions options;
      options.width = 6000;
      options.height = 4000;
      const std::vector<std::uint8_t> bytes = nobra::fixtures::synthetic_dng(options);
      std::ofstream(dir / "24mp.dng", std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
    }
    return true;
  });
  return made.ok;
}

// Our outputs go to `out`; the commands' diagnostic lines would drown the figures.
void quiet_child(const fs::path& out) {
  setenv("TMPDIR", out.c_str(), 1);
  const int null = ::open("/dev/null", O_WRONLY);
  dup2(null, 2);
}

// Our operation in a child: `runs` calls, the median of their times reported.
Sample run_ours(bool one_core, const fs::path& out, const std::function<bool()>& op) {
  return run_child(one_core, [&](Timing& timing) {
    quiet_child(out);
    nobra::vips::ensure_started();
    const Stopwatch watch;
    const bool ok = op();
    timing = watch.elapsed();
    return ok;
  });
}

// Our operation in a running application: one call to warm up (library start, font, logo art),
// then `runs` calls in the same child; the median of those is reported.
Sample run_ours_warm(int runs, bool one_core, const fs::path& out,
                     const std::function<bool()>& op) {
  return run_child(one_core, [&](Timing& timing) {
    quiet_child(out);
    bool ok = op();
    std::vector<double> times, cpu_times;
    for (int i = 0; i < runs && ok; ++i) {
      const Stopwatch watch;
      ok = op();
      const Timing took = watch.elapsed();
      times.push_back(took.seconds);
      cpu_times.push_back(took.cpu_seconds);
    }
    if (!times.empty()) timing = {median(times), median(cpu_times)};
    return ok;
  });
}

void remove_outputs(const fs::path& out) {
  std::error_code ignored;
  fs::remove_all(out / "nobra_uploads", ignored);
}

// Our operation, `runs` times, each in a fresh child, its outputs removed after each run.
Figures repeat_ours(int runs, bool one_core, const fs::path& out, const std::function<bool()>& op) {
  return repeat(runs, [&] {
    const Sample sample = run_ours(one_core, out, op);
    remove_outputs(out);
    return sample;
  });
}

void print_row(const char* name, const Figures& f, bool op_time) {
  std::printf("  %-34s %8.3f s  %7.1f MB%s\n", name, op_time ? f.op_seconds : f.seconds, f.peak_mb,
              f.ok ? "" : "  (FAILED)");
}

// The same with the processor time beside the wall time.
void print_row_cpu(const char* name, const Figures& f, bool op_time) {
  std::printf("  %-40s %8.3f s  cpu %6.3f s  %7.1f MB%s\n", name,
              op_time ? f.op_seconds : f.seconds, op_time ? f.op_cpu_seconds : f.cpu_seconds,
              f.peak_mb, f.ok ? "" : "  (FAILED)");
}

std::string convert_program() {
  // The distribution's ImageMagick binary itself, not whatever `convert` is first on PATH.
  return fs::exists("/usr/bin/convert-im6.q16") ? "/usr/bin/convert-im6.q16" : "convert";
}

}  // namespace

// `upload_bench review` runs the review copy figures alone.
int main(int argc, char** argv) {
  const bool review_only = argc > 1 && std::string(argv[1]) == "review";
  const fs::path here = fs::canonical("/proc/self/exe").parent_path();
  const fs::path inputs = here / "inputs";
  const fs::path out = here / "out";
  fs::create_directories(out);
  bench::print_load("at start");
  std::printf("preparing inputs in %s\n", inputs.c_str());
  if (!make_inputs(inputs)) {
    std::printf("could not make the inputs\n");
    return 1;
  }
  const std::string jpeg24 = (inputs / "24mp.jpg").string();
  const std::string jpeg45 = (inputs / "45mp.jpg").string();
  const std::string dng24 = (inputs / "24mp.dng").string();
  const int runs = 5;

  std::printf("\nreview copy of a 24 MP JPEG: 2400 px, q97, marked; one core (median of %d)\n",
              runs);
  const Figures ours = repeat_ours(runs, true, out, [&] {
    return nobra::upload::compress_to_temp(jpeg24, 2400, 97, "Studio Nord", true, true).ok();
  });
  // As in the application, where the font, logo and encoder are loaded at idle after start-up:
  // the warm-up runs in the fresh child before the timed first call.
  const Figures after_warm_up = repeat(runs, [&] {
    const Sample sample = run_child(true, [&](Timing& timing) {
      quiet_child(out);
      nobra::vips::ensure_started();
      nobra::upload::warm_up_review_copies();
      const Stopwatch watch;
      const bool ok =
          nobra::upload::compress_to_temp(jpeg24, 2400, 97, "Studio Nord", true, true).ok();
      timing = watch.elapsed();
      return ok;
    });
    remove_outputs(out);
    return sample;
  });
  const Figures thumbnail = repeat(runs, [&] {
    return run_program(
        {"vipsthumbnail", jpeg24, "-s", "2400", "-o", (out / "thumb.jpg").string() + "[Q=97]"},
        true);
  });
  const Figures magick = repeat(runs, [&] {
    return run_program({convert_program(), jpeg24, "-resize", "2400x", "-quality", "97",
                        (out / "im.jpg").string()},
                       true);
  });
  const Sample warm = run_ours_warm(runs, true, out, [&] {
    return nobra::upload::compress_to_temp(jpeg24, 2400, 97, "Studio Nord", true, true).ok();
  });
  remove_outputs(out);
  const Figures running{warm.seconds, warm.op_seconds,  warm.peak_mb,
                        warm.ok,      warm.cpu_seconds, warm.op_cpu_seconds};
  print_row_cpu("compress_to_temp (first call)", ours, true);
  print_row_cpu("compress_to_temp (first, after warm-up)", after_warm_up, true);
  print_row_cpu("compress_to_temp (whole process)", ours, false);
  print_row_cpu("compress_to_temp (running app)", running, true);
  print_row_cpu("vipsthumbnail -s 2400", thumbnail, false);
  print_row_cpu("convert -resize 2400x -quality 97", magick, false);
  const double first_ratio = after_warm_up.op_seconds / thumbnail.seconds;
  std::printf(
      "  ratio ours/vipsthumbnail, first call after the start-up warm-up: %.2f "
      "(processor time %.2f; target <= 1.0): %s\n",
      first_ratio, after_warm_up.op_cpu_seconds / thumbnail.cpu_seconds,
      bench::verdict(first_ratio <= 1.0));
  std::printf(
      "  ratio ours/vipsthumbnail: %.2f per photo in a running app (first call %.2f, process "
      "%.2f)\n  ratio ours/convert: %.2f per photo in a running app (first call %.2f)\n",
      running.op_seconds / thumbnail.seconds, ours.op_seconds / thumbnail.seconds,
      ours.seconds / thumbnail.seconds, running.op_seconds / magick.seconds,
      ours.op_seconds / magick.seconds);
  if (review_only) {
    bench::print_load("at end");
    return 0;
  }

  std::printf(
      "\nfour renditions of a 45 MP JPEG vs one `vips resize` to 1600 px (median of 3);\n"
      "  ours reduces the JPEG while decoding it, the baseline decodes it whole\n");
  const Figures renditions = repeat_ours(
      3, true, out, [&] { return nobra::upload::make_renditions_to_temp(jpeg45).ok(); });
  const Figures resize = repeat(3, [&] {
    return run_program(
        {"vips", "resize", jpeg45, (out / "resize.jpg").string(), std::to_string(1600.0 / 8192.0)},
        true);
  });
  print_row("make_renditions_to_temp (operation)", renditions, true);
  print_row("make_renditions_to_temp (process)", renditions, false);
  print_row("vips resize", resize, false);
  std::printf("  ratio ours/vips resize: %.2f (process %.2f)\n",
              renditions.op_seconds / resize.seconds, renditions.seconds / resize.seconds);

  std::printf("\nproof of a 24 MP synthetic DNG vs dcraw_emu -h; one core (median of 3)\n");
  const Figures proof =
      repeat_ours(3, true, out, [&] { return nobra::upload::compress_proof_to_temp(dng24).ok(); });
  const Figures dcraw = repeat(3, [&] {
    return run_program({"dcraw_emu", "-h", "-Z", (out / "dcraw.ppm").string(), dng24}, true);
  });
  print_row("compress_proof_to_temp (operation)", proof, true);
  print_row("compress_proof_to_temp (process)", proof, false);
  print_row("dcraw_emu -h", dcraw, false);
  std::printf("  ratio ours/dcraw_emu: %.2f (process %.2f)\n", proof.op_seconds / dcraw.seconds,
              proof.seconds / dcraw.seconds);

  std::printf("\nreview copies at once through the gate (24 MP JPEG, 2400 px), %u cores here\n",
              std::thread::hardware_concurrency());
  double single = 0;
  for (int parallel : {1, 2, 4, 6}) {
    const Figures figures = repeat_ours(3, false, out, [&] {
      std::vector<std::thread> threads;
      std::atomic<bool> ok{true};
      for (int i = 0; i < parallel; ++i) {
        threads.emplace_back([&] {
          if (!nobra::upload::compress_to_temp(jpeg24, 2400, 97, "Studio Nord", true, true).ok()) {
            ok = false;
          }
        });
      }
      for (std::thread& thread : threads) thread.join();
      return ok.load();
    });
    if (parallel == 1) single = figures.op_seconds;
    std::printf("  %d at once: %6.3f s, %5.2f copies/s, speed-up %.2f of %d, peak %.1f MB%s\n",
                parallel, figures.op_seconds, parallel / figures.op_seconds,
                parallel * single / figures.op_seconds, parallel, figures.peak_mb,
                figures.ok ? "" : "  (FAILED)");
  }
  bench::print_load("at end");
  return 0;
}
