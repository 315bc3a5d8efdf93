#include "src/process/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>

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

// Spawn settings that release the child from the parent's signal set-up.
class SpawnSetup {
 public:
  SpawnSetup(int out_fd, int err_fd) {
    posix_spawn_file_actions_init(&actions_);
    posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions_, out_fd, 1);
    posix_spawn_file_actions_adddup2(&actions_, err_fd, 2);
    posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
    posix_spawnattr_init(&attributes_);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes_, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes_, &defaults);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  const posix_spawn_file_actions_t* actions() const { return &actions_; }
  const posix_spawnattr_t* attributes() const { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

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

Result<Finished> run(const std::vector<std::string>& argv, std::chrono::milliseconds limit) {
  if (argv.empty()) return os_error(EINVAL);
  auto out = make_pipe();
  if (!out) return std::move(out).take_error();
  auto err = make_pipe();
  if (!err) return std::move(err).take_error();

  std::vector<char*> args;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  pid_t pid = 0;
  {
    const SpawnSetup setup(out->write.get(), err->write.get());
    const int failure =
        ::posix_spawnp(&pid, args[0], setup.actions(), setup.attributes(), args.data(), environ);
    if (failure != 0) return os_error(failure);
  }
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
