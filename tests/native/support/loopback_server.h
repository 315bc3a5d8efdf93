// A real HTTP server on 127.0.0.1 for tests: register routes on server(), then start().
#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <string_view>
#include <thread>

namespace nobra::testing {

class LoopbackServer {
 public:
  LoopbackServer() {
    // Keep connections open across many requests, as a real storage service does.
    server_.set_keep_alive_max_count(100000);
    // The server waits this long for each request on a connection, the first one included:
    // at zero it waited ~10 ms and hung up on clients a busy machine had not yet let send.
    // Stopping waits for idle kept connections up to this long.
    server_.set_keep_alive_timeout(1);
    // Counted before the answer goes out, so a client that has its answer sees the count.
    server_.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
      ++requests_;
      return httplib::Server::HandlerResponse::Unhandled;
    });
  }
  ~LoopbackServer() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  httplib::Server& server() { return server_; }

  void start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  std::string url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
  }
  int port() const { return port_; }

  // An answer that promises 1000 bytes, sends 10 and hangs up.
  static void cut_body(const httplib::Request&, httplib::Response& response) {
    response.set_content_provider(1000, "application/octet-stream",
                                  [](size_t offset, size_t, httplib::DataSink& sink) {
                                    if (offset > 0) return false;
                                    sink.write("0123456789", 10);
                                    return true;
                                  });
  }
  // Requests answered so far.
  int requests() const { return requests_; }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<int> requests_{0};
};

// The most requests a handler had in progress at once. Handlers hold a Visit while they work.
class InFlightGauge {
 public:
  class Visit {
   public:
    explicit Visit(InFlightGauge& gauge) : gauge_(gauge) {
      const int now = ++gauge_.current_;
      int seen = gauge_.most_;
      while (now > seen && !gauge_.most_.compare_exchange_weak(seen, now)) {
      }
    }
    ~Visit() { --gauge_.current_; }
    Visit(const Visit&) = delete;
    Visit& operator=(const Visit&) = delete;

   private:
    InFlightGauge& gauge_;
  };

  int most() const { return most_; }

 private:
  std::atomic<int> current_{0};
  std::atomic<int> most_{0};
};

// An address on loopback where nothing listens: connecting to it is refused at once.
inline std::string refused_url(std::string_view path) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + std::string(path);
}

}  // namespace nobra::testing
