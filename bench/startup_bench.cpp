// Start-up: from process start to the first frame of the finished sign-in screen, median of five
// cold starts (fresh data folders each time). The baseline, started by the bench in the same
// runs: a minimal window of the same toolkit and web view loading a one-element page, whose
// start the machine's software drawing costs as much as ours; the time an empty GTK window takes
// to appear is printed beside it. Every frame captured on the way is classified, so a black frame
// (or a half-drawn screen) shows up in the report. Runs itself under Xvfb when there is no
// display.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_load.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 5;
// Our start may take this much longer than the minimal web view window's in the same runs.
constexpr double kTargetRatio = 1.15;
// The absolute figure for a GPU-backed display, printed beside the verdict.
constexpr int kGpuFigureMs = 700;
constexpr int kSampleStep = 8;  // every 8th pixel in both directions
constexpr auto kPoll = std::chrono::milliseconds(15);
constexpr auto kSettled = std::chrono::milliseconds(2500);  // unchanged this long: finished
constexpr auto kGiveUp = std::chrono::seconds(40);
// The colour of the screen the page opens on, which the window shows until the page has drawn.
constexpr unsigned kStartBackground = 0x0c5f47;

struct Frame {
  double ms = 0;
  std::vector<unsigned> pixels;          // sampled 0xRRGGBB
  std::map<std::string, double> cpu_ms;  // processor time so far, per process name
  std::map<std::string, int> libraries;  // libraries mapped, read when the screen changed
};

// The process and the processes it started (WebKit's web and network processes).
std::vector<pid_t> family(pid_t root) {
  std::vector<pid_t> out{root};
  const std::string path = "/proc/" + std::to_string(root) + "/task/" + std::to_string(root);
  std::ifstream children(path + "/children");
  for (pid_t child; children >> child;) out.push_back(child);
  return out;
}

std::string process_name(pid_t pid) {
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

// User plus system time of each process of the family, in milliseconds.
std::map<std::string, double> processor_time(pid_t root) {
  static const double tick_ms = 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
  std::map<std::string, double> out;
  for (pid_t pid : family(root)) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
      if (i >= 14) ticks += std::stod(field);
    }
    out[process_name(pid)] += ticks * tick_ms;
  }
  return out;
}

// Shared libraries mapped by each process of the family.
std::map<std::string, int> libraries_loaded(pid_t root) {
  std::map<std::string, int> out;
  for (pid_t pid : family(root)) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> libraries;
    for (std::string line; std::getline(maps, line);) {
      auto slash = line.find('/');
      if (slash != std::string::npos && line.find(".so", slash) != std::string::npos) {
        libraries.insert(line.substr(slash));
      }
    }
    out[process_name(pid)] = static_cast<int>(libraries.size());
  }
  return out;
}

// The shell's own milestones (see shell/start_trace.h), in milliseconds from the start.
std::vector<std::pair<std::string, double>> milestones(const fs::path& trace, double start_ms) {
  std::vector<std::pair<std::string, double>> out;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) {
    auto tab = line.find('\t');
    if (tab == std::string::npos) continue;
    out.emplace_back(line.substr(0, tab), std::stod(line.substr(tab + 1)) - start_ms);
  }
  return out;
}

double monotonic_ms(Clock::time_point at) {
  return std::chrono::duration<double, std::milli>(at.time_since_epoch()).count();
}

std::vector<unsigned> capture(Display* display) {
  Window root = DefaultRootWindow(display);
  XWindowAttributes attributes;
  XGetWindowAttributes(display, root, &attributes);
  XImage* image =
      XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  std::vector<unsigned> out;
  if (!image) return out;
  for (int y = 0; y < attributes.height; y += kSampleStep) {
    for (int x = 0; x < attributes.width; x += kSampleStep) {
      out.push_back(static_cast<unsigned>(XGetPixel(image, x, y)) & 0xffffff);
    }
  }
  XDestroyImage(image);
  return out;
}

double share_differing(const std::vector<unsigned>& a, const std::vector<unsigned>& b) {
  if (a.size() != b.size() || a.empty()) return 1;
  std::size_t differing = 0;
  for (std::size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
  return static_cast<double>(differing) / static_cast<double>(a.size());
}

double share_of(const std::vector<unsigned>& pixels, unsigned colour) {
  if (pixels.empty()) return 0;
  return static_cast<double>(std::count(pixels.begin(), pixels.end(), colour)) /
         static_cast<double>(pixels.size());
}

struct Outcome {
  double appeared_ms = -1;  // first frame that differs from the bare screen
  double finished_ms = -1;  // first frame equal to the settled screen
  int black = 0, partial = 0, flashes = 0, frames = 0;
  std::vector<double> black_at;
  std::map<std::string, double> cpu_ms;  // per process, up to the finished screen
  std::map<std::string, int> libraries;  // per process, at the finished screen
  std::vector<std::pair<std::string, double>> milestones;
};

// `flat_screen` says whether the settled screen may be one flat colour (an empty window).
Outcome measure(Display* display, const std::vector<std::string>& argv, const fs::path& home,
                bool flat_screen) {
  const std::vector<unsigned> bare = capture(display);
  const fs::path trace = home / "start-trace";
  std::error_code ignored;
  fs::remove(trace, ignored);
  const auto start = Clock::now();
  pid_t child = fork();
  if (child == 0) {
    setenv("NOBRA_START_TRACE", trace.c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    // `--keep-cache`: every start finds the caches (compiled shaders, WebKit's) one start left.
    const char* kept = std::getenv("NOBRA_BENCH_KEPT_CACHE");
    setenv("XDG_CACHE_HOME", kept ? kept : (home / "cache").c_str(), 1);
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  std::vector<Frame> frames;
  auto last_change = Clock::now();
  while (Clock::now() - start < kGiveUp) {
    Frame frame{std::chrono::duration<double, std::milli>(Clock::now() - start).count(),
                capture(display),
                processor_time(child),
                {}};
    bool changed = frames.empty() || share_differing(frame.pixels, frames.back().pixels) > 0;
    if (changed) {
      last_change = Clock::now();
      frame.libraries = libraries_loaded(child);
    }
    frames.push_back(std::move(frame));
    // A window still flat in one colour is waiting for the page, however long that takes on a
    // loaded machine; only a drawn screen can be the settled one.
    const std::vector<unsigned>& latest = frames.back().pixels;
    const bool drawn = share_differing(latest, bare) > 0 &&
                       (flat_screen || share_of(latest, latest.front()) < 0.98);
    if (drawn && Clock::now() - last_change > kSettled) {
      break;
    }
    std::this_thread::sleep_for(kPoll);
  }
  Outcome outcome;
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  outcome.milestones = milestones(trace, monotonic_ms(start));

  const std::vector<unsigned>& settled = frames.back().pixels;
  for (const Frame& frame : frames) {
    outcome.frames++;
    const bool is_bare = share_differing(frame.pixels, bare) == 0;
    if (!is_bare && outcome.appeared_ms < 0) outcome.appeared_ms = frame.ms;
    // Equal to the settled screen but for a text caret or a similar speck.
    const bool finished = share_differing(frame.pixels, settled) < 0.002;
    if (finished && outcome.finished_ms < 0) {
      outcome.finished_ms = frame.ms;
      outcome.cpu_ms = frame.cpu_ms;
      outcome.libraries = frame.libraries;
    }
    if (is_bare || outcome.finished_ms >= 0) continue;
    if (share_of(frame.pixels, 0x000000) > 0.3) {
      outcome.black++;
      outcome.black_at.push_back(frame.ms);
    } else {
      // Anything but one flat colour before the finished screen is a half-drawn screen; one flat
      // colour other than the start background (the theme's grey, an empty white page) a flash.
      const unsigned first = frame.pixels.front();
      if (share_of(frame.pixels, first) < 0.98) {
        outcome.partial++;
      } else if (first != kStartBackground) {
        outcome.flashes++;
      }
    }
  }
  return outcome;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? -1 : values[values.size() / 2];
}

double total(const std::map<std::string, double>& per_process) {
  double sum = 0;
  for (const auto& [_, ms] : per_process) sum += ms;
  return sum;
}

void print_run_details(const Outcome& nobra) {
  std::printf("    milestones (ms from start):");
  for (const auto& [name, ms] : nobra.milestones) std::printf(" %s %.0f;", name.c_str(), ms);
  std::printf("\n    processor time to the finished screen: %.0f ms (", total(nobra.cpu_ms));
  for (const auto& [name, ms] : nobra.cpu_ms) std::printf(" %s %.0f", name.c_str(), ms);
  std::printf(" ); libraries loaded:");
  for (const auto& [name, count] : nobra.libraries) std::printf(" %s %d", name.c_str(), count);
  std::printf("\n");
}

// Median of each milestone and of each process's processor time over the runs.
void print_medians(const std::vector<Outcome>& runs) {
  std::vector<std::string> order;
  std::map<std::string, std::vector<double>> at, cpu;
  std::vector<double> cpu_total;
  for (const Outcome& run : runs) {
    for (const auto& [name, ms] : run.milestones) {
      if (!at.contains(name)) order.push_back(name);
      at[name].push_back(ms);
    }
    for (const auto& [name, ms] : run.cpu_ms) cpu[name].push_back(ms);
    if (!run.cpu_ms.empty()) cpu_total.push_back(total(run.cpu_ms));
  }
  std::printf("shell milestones, median ms from start:");
  for (const auto& name : order) std::printf(" %s %.0f;", name.c_str(), median(at[name]));
  std::printf("\nprocessor time to the finished screen, median: %.0f ms (", median(cpu_total));
  for (const auto& [name, values] : cpu) std::printf(" %s %.0f", name.c_str(), median(values));
  std::printf(" )\n");
}

int empty_window(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1100, 720);
  gtk_window_maximize(GTK_WINDOW(window));
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}

// The same toolkit and web view as the application, loading a page of one element.
int web_view_window(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1100, 720);
  gtk_window_maximize(GTK_WINDOW(window));
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  GtkWidget* view = webkit_web_view_new();
  gtk_container_add(GTK_CONTAINER(window), view);
  webkit_web_view_load_html(
      WEBKIT_WEB_VIEW(view),
      "<body style=\"margin:0\"><div style=\"width:50vw;height:50vh;background:#0c5f47\"></div>"
      "</body>",
      "about:blank");
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--empty-window") return empty_window(argc, argv);
  if (argc > 1 && std::string(argv[1]) == "--web-view-window") {
    return web_view_window(argc, argv);
  }
  const fs::path self = fs::canonical("/proc/self/exe");
  if (!std::getenv("DISPLAY")) {
    std::vector<const char*> again{
        "xvfb-run",         "-a", "-s",        "-screen 0 1440x900x24 -wr",
        "dbus-run-session", "--", self.c_str()};
    for (int i = 1; i < argc; ++i) again.push_back(argv[i]);
    again.push_back(nullptr);
    execvp(again[0], const_cast<char* const*>(again.data()));
    std::perror("xvfb-run");
    return 1;
  }
  const fs::path app = self.parent_path().parent_path() / "nobra";
  // `--compare <executable>`: another build started in the same runs, for a baseline of a change.
  const std::string other = argc > 2 && std::string(argv[1]) == "--compare" ? argv[2] : "";
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "no display\n");
    return 1;
  }
  // A root in a colour the application never draws, so a white or black window is never mistaken
  // for the bare screen.
  XSetWindowBackground(display, DefaultRootWindow(display), 0xff00ff);
  XClearWindow(display, DefaultRootWindow(display));
  XSync(display, False);
  bench::print_load("at start");
  if (argc > 1 && std::string(argv[1]) == "--keep-cache") {
    char pattern[] = "/tmp/nobra-startup-cache-XXXXXX";
    const fs::path cache = mkdtemp(pattern);
    setenv("NOBRA_BENCH_KEPT_CACHE", cache.c_str(), 1);
    std::printf("caches kept between starts in %s; one start first fills them\n", cache.c_str());
    char home_pattern[] = "/tmp/nobra-startup-XXXXXX";
    const fs::path home = mkdtemp(home_pattern);
    measure(display, {app.string()}, home, false);
    std::error_code ignored;
    fs::remove_all(home, ignored);
  }
  std::vector<double> empty, minimal, appeared, finished;
  std::vector<Outcome> runs, other_runs;
  std::vector<double> other_finished;
  int black = 0, partial = 0, flashes = 0;
  for (int run = 0; run < kRuns; ++run) {
    char pattern[] = "/tmp/nobra-startup-XXXXXX";
    const fs::path home = mkdtemp(pattern);
    Outcome gtk = measure(display, {self.string(), "--empty-window"}, home, true);
    empty.push_back(gtk.appeared_ms);
    Outcome web_view = measure(display, {self.string(), "--web-view-window"}, home, false);
    minimal.push_back(web_view.finished_ms);
    Outcome nobra = measure(display, {app.string()}, home, false);
    appeared.push_back(nobra.appeared_ms);
    finished.push_back(nobra.finished_ms);
    black += nobra.black;
    partial += nobra.partial;
    flashes += nobra.flashes;
    std::printf(
        "  run %d: empty GTK window %.0f ms; minimal web view window drawn %.0f ms; nobra window"
        " %.0f ms, sign-in screen %.0f ms (%d frames, %d black, %d half-drawn, %d of another"
        " colour)\n",
        run + 1, gtk.appeared_ms, web_view.finished_ms, nobra.appeared_ms, nobra.finished_ms,
        nobra.frames, nobra.black, nobra.partial, nobra.flashes);
    for (double at : nobra.black_at) std::printf("    black frame at %.0f ms\n", at);
    print_run_details(nobra);
    runs.push_back(nobra);
    std::error_code ignored;
    fs::remove_all(home, ignored);
    if (other.empty()) continue;
    fs::create_directories(home);
    Outcome compared = measure(display, {other}, home, false);
    std::printf("  run %d, %s: window %.0f ms, sign-in screen %.0f ms\n", run + 1, other.c_str(),
                compared.appeared_ms, compared.finished_ms);
    print_run_details(compared);
    other_finished.push_back(compared.finished_ms);
    other_runs.push_back(compared);
    fs::remove_all(home, ignored);
  }
  XCloseDisplay(display);
  if (const char* kept = std::getenv("NOBRA_BENCH_KEPT_CACHE")) {
    std::error_code ignored;
    fs::remove_all(kept, ignored);
  }
  const double result = median(finished);
  const double baseline = median(minimal);
  const double ratio = baseline > 0 ? result / baseline : 0;
  std::printf(
      "start-up to the finished sign-in screen: median %.0f ms of %d cold starts "
      "(window appears at %.0f ms); minimal web view window with a one-element page: %.0f ms, "
      "ratio %.2f; empty GTK window: %.0f ms\n",
      result, kRuns, median(appeared), baseline, ratio, median(empty));
  print_medians(runs);
  if (!other.empty()) {
    std::printf("compared build %s: finished sign-in screen median %.0f ms\n", other.c_str(),
                median(other_finished));
    print_medians(other_runs);
  }
  std::printf("black frames: %d; half-drawn frames: %d; frames of another colour: %d\n", black,
              partial, flashes);
  bench::print_load("at end");
  // Before the finished screen only the bare screen or the window's flat background may show.
  const bool ok = result >= 0 && baseline > 0 && ratio <= kTargetRatio && black == 0 &&
                  partial == 0 && flashes == 0;
  std::printf(
      "verdict: %s (target: <= %.2fx the minimal web view window, no black frame and nothing but "
      "the background colour before the finished screen; on a GPU-backed display <= %d ms, "
      "here %.0f ms)\n",
      bench::verdict(ok), kTargetRatio, kGpuFigureMs, result);
  return bench::exit_status(ok);
}
