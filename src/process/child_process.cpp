#include "src/process/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <utility>

#include "src/files/file_io.h"
#include "src/files/os_error.h"

extern char** environ;

namespace nobra::child_process {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kCaptureLimit = 64 * 1024;

struct Pipe {
  file_io::UniqueFd read;
  file_io::UniqueFd write;
};

Result<Pipe> make_pipe() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return os_error(errno);
  return Pipe{file_io::UniqueFd(fds[0]), file_io::UniqueFd(fds[1])};
}

// Finds the program as execvp would: a name with a slash is taken as it is, any other is
// looked up in PATH (or the default path when PATH is unset).
Result<std::string> resolve_program(const std::string& name) {
  if (name.empty()) return make_error(os_error_text(ENOENT));
  if (name.find('/') != std::string::npos) return name;
  const char* search = std::getenv("PATH");
  std::string_view dirs = search ? search : "/usr/local/bin:/usr/bin:/bin";
  int last_error = ENOENT;
  for (;;) {
    const auto colon = dirs.find(':');
    std::string dir(dirs.substr(0, colon));
    if (dir.empty()) dir = ".";
    std::string candidate = dir + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    if (errno == EACCES) last_error = EACCES;
    if (colon == std::string_view::npos) break;
    dirs.remove_prefix(colon + 1);
  }
  return make_error(os_error_text(last_error));
}

// The running children, so a quit can kill them; each is held by a process descriptor, which
// never names another process once the child is gone.
struct LiveChildren {
  std::mutex mutex;
  std::vector<std::pair<pid_t, int>> children;  // guarded by mutex: pid, pidfd (or -1)
  bool closed = false;                          // guarded by mutex: the quit has begun
};

LiveChildren& live_children() {
  static LiveChildren* instance = new LiveChildren;  // used until the process ends
  return *instance;
}

void send_kill(pid_t pid, int pidfd) {
  if (pidfd < 0 || ::syscall(SYS_pidfd_send_signal, pidfd, SIGKILL, nullptr, 0) != 0) {
    ::kill(pid, SIGKILL);
  }
}

// Registered from its start until it is reaped; started after the quit began, it dies at once.
class LiveChild {
 public:
  LiveChild(pid_t pid, int pidfd) : pid_(pid), pidfd_(pidfd) {
    auto& live = live_children();
    std::lock_guard lock(live.mutex);
    if (live.closed) send_kill(pid_, pidfd_);
    live.children.emplace_back(pid_, pidfd_);
  }
  ~LiveChild() {
    auto& live = live_children();
    std::lock_guard lock(live.mutex);
    std::erase(live.children, std::make_pair(pid_, pidfd_));
  }
  LiveChild(const LiveChild&) = delete;
  LiveChild& operator=(const LiveChild&) = delete;

 private:
  pid_t pid_;
  int pidfd_;
};

// Starts the program in a child that dies with this process (the kernel kills it when its
// parent goes, whatever the way), reads nothing, writes to the given descriptors and inherits
// no other. Only async-signal-safe calls run between fork and exec. Returns the child's pid or
// the error number of a failed start.
Result<pid_t> start_child(const std::string& program, char* const* argv, int out_fd, int err_fd) {
  auto report = make_pipe();  // carries the exec's error number; closed by a successful exec
  if (!report) return std::move(report).take_error();
  const pid_t parent = ::getpid();
  const int report_fd = report->write.get();
  const pid_t pid = ::fork();
  if (pid < 0) return make_error(os_error_text(errno));
  if (pid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(127);  // the parent died before the line above
    const int in_fd = ::open("/dev/null", O_RDONLY);
    if (in_fd < 0 || ::dup2(in_fd, 0) < 0 || ::dup2(out_fd, 1) < 0 || ::dup2(err_fd, 2) < 0) {
      const int code = errno;
      (void)!::write(report_fd, &code, sizeof code);
      ::_exit(127);
    }
    // Everything else closes; the report pipe only at the exec, as it is close-on-exec.
    if (report_fd > 3) ::close_range(3, report_fd - 1, 0);
    ::close_range(report_fd + 1, ~0U, 0);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int sig : {SIGPIPE, SIGINT, SIGTERM}) ::signal(sig, SIG_DFL);
    ::execve(program.c_str(), argv, environ);
    const int code = errno;
    (void)!::write(report_fd, &code, sizeof code);
    ::_exit(127);
  }
  report->write = {};
  int code = 0;
  ssize_t got = 0;
  do {
    got = ::read(report->read.get(), &code, sizeof code);
  } while (got < 0 && errno == EINTR);
  if (got == static_cast<ssize_t>(sizeof code)) {
    int ignored = 0;
    while (::waitpid(pid, &ignored, 0) < 0 && errno == EINTR) {
    }
    return make_error(os_error_text(code));
  }
  return pid;
}

enum class Read { kData, kWouldBlock, kEnd };

// Appends one read's worth of the pipe to `sink`, up to the capture limit.
Read read_some(int fd, std::string& sink) {
  char buffer[8192];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && errno == EAGAIN) return Read::kWouldBlock;
    if (count <= 0) return Read::kEnd;
    if (sink.size() < kCaptureLimit) {
      sink.append(buffer, std::min(static_cast<std::size_t>(count), kCaptureLimit - sink.size()));
    }
    return Read::kData;
  }
}

// Collects both outputs until the program exits or the deadline passes; false at the deadline.
// Whatever the program started may keep the pipes open (a launcher's application inherits them),
// so the program's exit, not the pipes' end, ends the collection. `status` is its wait status.
bool collect_until_exit(pid_t pid, file_io::UniqueFd& out, file_io::UniqueFd& err,
                        Finished& finished, int& status, Clock::time_point deadline) {
  const file_io::UniqueFd exited(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
  std::array<pollfd, 3> fds = {pollfd{out.get(), POLLIN, 0}, pollfd{err.get(), POLLIN, 0},
                               pollfd{exited.get(), POLLIN, 0}};
  const std::array<std::string*, 2> sinks = {&finished.standard_output, &finished.standard_error};
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid || (done < 0 && errno != EINTR)) break;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    // Without a process descriptor (an old kernel) the exit is checked every 50 ms.
    const int wait_ms =
        static_cast<int>(exited.get() >= 0 ? left.count() : std::min<long>(left.count(), 50));
    const int ready = ::poll(fds.data(), fds.size(), wait_ms);
    if (ready < 0) continue;  // interrupted; the deadline still bounds the wait
    for (std::size_t i = 0; i < sinks.size() && ready > 0; ++i) {
      if (fds[i].fd >= 0 && fds[i].revents != 0 && read_some(fds[i].fd, *sinks[i]) == Read::kEnd) {
        fds[i].fd = -1;
      }
    }
  }
  // What is left in the pipes once the program has gone; a descendant may still hold them open.
  for (std::size_t i = 0; i < sinks.size(); ++i) {
    if (fds[i].fd < 0) continue;
    ::fcntl(fds[i].fd, F_SETFL, ::fcntl(fds[i].fd, F_GETFL) | O_NONBLOCK);
    while (read_some(fds[i].fd, *sinks[i]) == Read::kData) {
    }
  }
  return true;
}

}  // namespace

std::string Finished::status_text() const {
  if (timed_out) return "timed out";
  if (exited) return "exit status: " + std::to_string(exit_code);
  const char* name = ::sigabbrev_np(signal);
  return "signal: " + std::to_string(signal) + (name ? " (SIG" + std::string(name) + ")" : "");
}

void kill_all() {
  auto& live = live_children();
  std::lock_guard lock(live.mutex);
  live.closed = true;
  for (const auto& [pid, pidfd] : live.children) send_kill(pid, pidfd);
}

Result<Finished> run(const std::vector<std::string>& argv, std::chrono::milliseconds limit) {
  if (argv.empty()) return os_error(EINVAL);
  auto out = make_pipe();
  if (!out) return std::move(out).take_error();
  auto err = make_pipe();
  if (!err) return std::move(err).take_error();

  std::vector<char*> args;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  auto program = resolve_program(argv[0]);
  if (!program) return std::move(program).take_error();
  auto started = start_child(*program, args.data(), out->write.get(), err->write.get());
  if (!started) return std::move(started).take_error();
  const pid_t pid = *started;
  const file_io::UniqueFd handle(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
  const LiveChild live(pid, handle.get());
  out->write = {};
  err->write = {};

  const auto deadline = Clock::now() + limit;
  Finished finished;
  int status = 0;
  if (!collect_until_exit(pid, out->read, err->read, finished, status, deadline)) {
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    finished.timed_out = true;
    return finished;
  }
  if (WIFEXITED(status)) {
    finished.exited = true;
    finished.exit_code = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    finished.signal = WTERMSIG(status);
  }
  return finished;
}

}  // namespace nobra::child_process
