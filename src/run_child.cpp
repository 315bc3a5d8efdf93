/*
 * Starts a program with its output and error going to two pipes and gathers both until it exits.
 * run_child sets up the pipes and file actions and spawns; collect_until_exit then polls, reads
 * and reaps, and read_some moves the bytes into the outcome. The wait has no time limit and the
 * collected text no cap.
 */
#include "src/run_child.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "src/os_error.h"

extern char** environ;

namespace nobra {

namespace {

class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Fd& operator=(Fd&& other) noexcept {
    reset();
    fd_ = std::exchange(other.fd_, -1);
    return *this;
  }
  ~Fd() { reset(); }
  int get() const { return fd_; }
  void reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

struct Pipe {
  Fd read;
  Fd write;
};

Result<Pipe> make_pipe() {
  int fds[2];
  // Close-on-exec keeps these ends out of programs that other threads start meanwhile; the copies
  // dup2 makes on 1 and 2 lack the flag, so they survive the exec.
  if (::pipe2(fds, O_CLOEXEC) != 0) return make_error(os_error_text(errno));
  return Pipe{Fd(fds[0]), Fd(fds[1])};
}

class SpawnActions {
 public:
  SpawnActions() { posix_spawn_file_actions_init(&actions_); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

enum class Read { kData, kWouldBlock, kEnd };

// Appends at most 8192 bytes per call. A read error other than EINTR or EAGAIN counts as the end
// of the pipe.
Read read_some(int fd, std::string& sink) {
  char buffer[8192];
  while (true) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      sink.append(buffer, static_cast<size_t>(n));
      return Read::kData;
    }
    if (n < 0 && errno == EINTR) continue;
    return n < 0 && errno == EAGAIN ? Read::kWouldBlock : Read::kEnd;
  }
}

// What is left in a pipe once its writer has exited.
void drain(int fd, std::string& sink) {
  // A negative descriptor marks a pipe whose end was already seen. For the others, a descendant
  // may still hold the write end, so a blocking read could wait forever; non-blocking, an empty
  // pipe ends the loop.
  if (fd < 0) return;
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  while (read_some(fd, sink) == Read::kData) {
  }
}

// Collects both outputs until the program exits. Whatever it started may keep the pipes open
// (a launcher's application inherits them), so its exit, not the pipes' end, ends the collection.
// Returns the wait status.
Result<int> collect_until_exit(pid_t pid, Fd& out, Fd& err, ChildOutcome& outcome) {
  Fd exited(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
  std::array<pollfd, 3> fds{
      {{out.get(), POLLIN, 0}, {err.get(), POLLIN, 0}, {exited.get(), POLLIN, 0}}};
  std::array<std::string*, 2> sinks{&outcome.stdout_text, &outcome.stderr_text};
  int status = 0;
  bool reaped = false;
  while (!reaped) {
    // Without a process descriptor (an old kernel) the exit is checked every 50 ms.
    int ready = ::poll(fds.data(), fds.size(), exited.get() >= 0 ? -1 : 50);
    if (ready < 0 && errno != EINTR) return make_error(os_error_text(errno));
    for (size_t i = 0; i < sinks.size(); ++i) {
      if (fds[i].fd >= 0 && (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) &&
          read_some(fds[i].fd, *sinks[i]) == Read::kEnd) {
        // poll skips negative descriptors, so an ended pipe no longer wakes the loop.
        fds[i].fd = -1;
      }
    }
    pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done < 0 && errno != EINTR) return make_error(os_error_text(errno));
    reaped = done == pid;
  }
  // The exit can be noticed before all output is read: of 20000 bytes written just before it, one
  // round takes 8192 and this fetches the other 11808.
  for (size_t i = 0; i < sinks.size(); ++i) drain(fds[i].fd, *sinks[i]);
  return status;
}

}  // namespace

Result<ChildOutcome> run_child(const std::vector<std::string>& argv) {
  if (argv.empty()) return make_error(os_error_text(ENOENT));
  auto out = make_pipe();
  if (!out) return std::move(out).take_error();
  auto err = make_pipe();
  if (!err) return std::move(err).take_error();

  SpawnActions actions;
  posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(actions.get(), out->write.get(), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(actions.get(), err->write.get(), STDERR_FILENO);
  // Actions run in the order added, so the pipes are already on 1 and 2 when everything from 3 up
  // is closed.
  posix_spawn_file_actions_addclosefrom_np(actions.get(), STDERR_FILENO + 1);

  std::vector<char*> args;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  pid_t pid = 0;
  int spawned = ::posix_spawnp(&pid, args[0], actions.get(), nullptr, args.data(), environ);
  // posix_spawnp returns the error number itself, so errno is not consulted.
  if (spawned != 0) return make_error(os_error_text(spawned));
  // While the parent held a write end, its own reads could never see the end of that pipe.
  out->write.reset();
  err->write.reset();

  ChildOutcome outcome;
  auto status = collect_until_exit(pid, out->read, err->read, outcome);
  if (!status) return std::move(status).take_error();
  outcome.raw_status = *status;
  if (WIFEXITED(*status)) outcome.exit_code = WEXITSTATUS(*status);
  return outcome;
}

}  // namespace nobra
