// A bare TCP peer on 127.0.0.1 for what an HTTP library hides: the request head as sent (header
// order included), answers written byte by byte, and connections dropped mid-request.
//
// Thread contract: the handler runs on one thread per connection; heads() may be called from
// the test thread at any time. Destruction stops accepting, drops open connections and joins.
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace nobra::testing {

class RawConnection {
 public:
  RawConnection(int fd, std::function<void(const std::string&)> on_head)
      : fd_(fd), on_head_(std::move(on_head)) {}

  // The request head up to its blank line, or nothing when the peer closed first.
  std::optional<std::string> read_head() {
    for (;;) {
      auto end = buffered_.find("\r\n\r\n");
      if (end != std::string::npos) {
        std::string head = buffered_.substr(0, end + 4);
        buffered_.erase(0, end + 4);
        on_head_(head);
        return head;
      }
      if (!fill()) return std::nullopt;
    }
  }

  // Up to `count` body bytes; fewer when the peer closed.
  std::string read_bytes(std::size_t count) {
    while (buffered_.size() < count && fill()) {
    }
    std::string out = buffered_.substr(0, count);
    buffered_.erase(0, out.size());
    return out;
  }

  bool write(std::string_view bytes) {
    while (!bytes.empty()) {
      ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (sent <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
  }

  // Drops the connection at once (a reset, not an orderly close).
  void reset() {
    linger hard{1, 0};
    setsockopt(fd_, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    ::shutdown(fd_, SHUT_RDWR);
  }

  // The value of a header in a head, or empty.
  static std::string header(const std::string& head, const std::string& name) {
    std::string lower_head = lower(head);
    auto at = lower_head.find("\r\n" + lower(name) + ":");
    if (at == std::string::npos) return {};
    auto start = at + name.size() + 3;
    auto end = head.find("\r\n", start);
    std::string value = head.substr(start, end - start);
    while (!value.empty() && value.front() == ' ') value.erase(0, 1);
    return value;
  }

  // The header names of a head in the order they were sent.
  static std::vector<std::string> header_names(const std::string& head) {
    std::vector<std::string> names;
    std::size_t line = head.find("\r\n");
    while (line != std::string::npos && line + 2 < head.size()) {
      std::size_t next = head.find("\r\n", line + 2);
      std::string text = head.substr(line + 2, next - line - 2);
      if (text.empty()) break;
      names.push_back(text.substr(0, text.find(':')));
      line = next;
    }
    return names;
  }

 private:
  static std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  }

  bool fill() {
    char chunk[65536];
    ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
    if (got <= 0) return false;
    buffered_.append(chunk, static_cast<std::size_t>(got));
    return true;
  }

  int fd_;
  std::function<void(const std::string&)> on_head_;
  std::string buffered_;
};

class RawHttpPeer {
 public:
  using Handler = std::function<void(RawConnection&)>;

  explicit RawHttpPeer(Handler handler) : handler_(std::move(handler)) {
    listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listen_fd_ < 0 || ::bind(listen_fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listen_fd_, 16) != 0 ||
        ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      std::abort();
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { accept_loop(); });
  }

  ~RawHttpPeer() {
    stopping_ = true;
    acceptor_.join();
    {
      std::lock_guard lock(mutex_);
      for (int fd : open_) ::shutdown(fd, SHUT_RDWR);
    }
    for (auto& worker : workers_) worker.join();
    ::close(listen_fd_);
  }

  RawHttpPeer(const RawHttpPeer&) = delete;
  RawHttpPeer& operator=(const RawHttpPeer&) = delete;

  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

  std::vector<std::string> heads() const {
    std::lock_guard lock(mutex_);
    return heads_;
  }

 private:
  void accept_loop() {
    while (!stopping_) {
      pollfd waiting{listen_fd_, POLLIN, 0};
      if (::poll(&waiting, 1, 50) <= 0) continue;
      int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      std::lock_guard lock(mutex_);
      open_.insert(fd);
      workers_.emplace_back([this, fd] {
        RawConnection connection(fd, [this](const std::string& head) {
          std::lock_guard lock(mutex_);
          heads_.push_back(head);
        });
        handler_(connection);
        {
          std::lock_guard lock(mutex_);
          open_.erase(fd);
        }
        ::close(fd);
      });
    }
  }

  Handler handler_;
  int listen_fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread acceptor_;
  mutable std::mutex mutex_;
  std::set<int> open_;                // guarded by mutex_
  std::vector<std::thread> workers_;  // guarded by mutex_ while accepting
  std::vector<std::string> heads_;    // guarded by mutex_
};

}  // namespace nobra::testing
